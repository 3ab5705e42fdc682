#pragma once
// The main window: its controls, named as in the window design, and its six
// handlers. The handlers hand the controls' values to the engine and show
// what comes back; failures leave them and are shown by the guard.

#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/form_texts.h"
#include "engine/member_check.h"
#include "engine/member_data.h"
#include "engine/run.h"
#include "engine/sections/section_kinds.h"
#include "text/number_settings.h"

class QComboBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvane {

class BookActions;
class JpegPicture;
class OwnerDrawnComboBox;
class PictureBox;
class StatusBar;

// Client size of the main window; it cannot be resized.
inline constexpr int kFormClientWidth = 833;
inline constexpr int kFormClientHeight = 572;
// Under gb50017-2017 the 弯矩 group stands below the load box across the
// report box's width, four rows of boxes high; the window is taller by the
// group and the gap below it.
inline constexpr QRect kMomentGroupGeometry(form_texts::kMomentGroupLayout.left,
                                            form_texts::kMomentGroupLayout.top,
                                            form_texts::kMomentGroupLayout.width,
                                            form_texts::kMomentGroupLayout.height);
inline constexpr int kMomentGroupShift = form_texts::kMomentGroupLayout.shift;
inline constexpr int kForm2017ClientHeight = kFormClientHeight + kMomentGroupShift;

class TForm201 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control with its settings, then runs FormCreate under the
  // guard: an error that leaves FormCreate is shown, and the window is
  // completed all the same.
  explicit TForm201(QWidget* parent = nullptr);
  // The same window for another rule set. Under gb50017-2017 the caption
  // is "Korvane 1.0 — GB 50017-2017" (the program and its version), Edit8
  // takes the steel grade ("钢材牌号", default "Q235") and the read-only Edit9
  // shows the design strength f ("设计强度f") that the grade and the thicker
  // plate select, "—" while they select none.
  explicit TForm201(RuleSet rules, QWidget* parent = nullptr);
  // The number settings its runs use: the user's locale's.
  NumberSettings Numbers() const { return numbers_; }
  // Runs FormDestroy under the guard.
  ~TForm201() override;

  // Loads the three sketches, "images/hsec.jpg", "images/psec.jpg" and
  // "images/bsec.jpg" relative to the current directory, under gb50017-2017
  // then "images/rsec.jpg" and "images/tsec.jpg" too, stopping at the first
  // that fails (EFOpenError, EJPEG). Where the current directory has no
  // images/hsec.jpg but the installed folder beside the program has, they
  // come from there (SketchFolder).
  void FormCreate();
  // Applies the selected section kind (ComboBox4Change), once, at the first
  // show.
  void FormShow();
  // Captions, visibility of the dimension boxes and the sketch for the
  // selected section kind; under gb50017-2017 the flange-edge list enabled
  // only for the kinds that read it.
  void ComboBox4Change();
  // Runs the calculation on the window's MemberData with the window's inputs;
  // under gb50017-2017 the 2017 rule set with the grade of Edit8. A run that
  // completes becomes the one the book entries of the report box use. A run
  // that fails throws its error for the guard; under the classic rules it
  // leaves the lines it wrote and the last status, under gb50017-2017 it
  // shows 计算出错 in their place (ShowFailedRun).
  void Button1Click();
  // Under gb50017-2017: sizes the shown kind's family over its default grid
  // with the window's member, puts the lightest section that passes in the
  // boxes (or the designation list) and runs it (Button1Click); a member
  // that cannot be checked, or a grid where nothing passes, is shown in the
  // error box.
  void Button2Click();
  // Opens LogoLinkAddress.
  void Image2Click();
  // Frees the sketches.
  void FormDestroy();

  // The thirteen input values, as the run takes them; under gb50017-2017
  // fy and fa are the defaults, which those rules do not read, and the
  // texts of the 弯矩 group's boxes are the moments and factors of
  // `loads`.
  RunInputs WindowInputs() const;
  // The request a run takes: the rule set, WindowInputs, the number settings
  // and, under gb50017-2017, the grade of Edit8 (the classic rules read none
  // and keep MemberRequest's default).
  MemberRequest WindowRequest() const;

  StatusBar* StatusBar1;
  QPushButton* Button1;
  QGroupBox* GroupBox1;
  QLabel* Label14;
  QLineEdit* Edit10;
  QLabel* Label2;
  QLineEdit* Edit8;
  QLabel* Label1;
  QLineEdit* Edit9;
  QGroupBox* GroupBox2;
  QLabel* Label5;
  OwnerDrawnComboBox* ComboBox4;
  QLabel* Label8;
  QLineEdit* Edit4;
  QLabel* Label7;
  QLineEdit* Edit3;
  QLabel* Label9;
  QLineEdit* Edit5;
  QLabel* Label6;
  QLineEdit* Edit2;
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox4;
  QLabel* Label16;
  QLineEdit* Edit11;
  QLabel* Label18;
  QLineEdit* Edit17;
  QLabel* Label19;
  QLineEdit* Edit18;
  QGroupBox* GroupBox5;
  QLabel* Label4;
  QLineEdit* Edit1;
  QLabel* Label3;
  OwnerDrawnComboBox* ComboBox1;
  QFrame* Panel1;
  PictureBox* Image1;
  QFrame* Panel2;
  PictureBox* Image2;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // One function per group of controls, called in the order the controls are
  // stacked.
  void CreateControls();
  void CreateStatusBarAndButton();
  void CreateMemberBox(const RunInputs& defaults);
  void CreateSectionBox(const RunInputs& defaults);
  void CreateReportBox();
  void CreateLoadBox(const RunInputs& defaults);
  void CreateOtherBox(const RunInputs& defaults);
  void CreateSketchPanel();
  void CreateLogoPanel();
  void SetTabOrder();
  // The gb50017-2017 captions, the grade box and the design-strength box.
  void CreateGb2017Controls();
  // Under gb50017-2017: the 计算书 button left of 选择最轻截面, which saves
  // the book as the report box's save entry does, enabled as that entry is.
  void CreateBookButton();
  // Edit9 under gb50017-2017: f for the grade, the kind and the thicknesses.
  void ShowDesignStrength();
  // Under gb50017-2017: the designation list of a section named from the
  // catalogue (Label20, the editable ComboBox5 with completion as the engine
  // reads names) and its catalogue values, read-only (Label21), hidden
  // until such a kind is chosen.
  void CreateDesignationControls();
  void ShowCatalogueValues();
  // Under gb50017-2017, a run that failed: the report box holds the lines it
  // wrote and the line "计算出错: <its error>", the status "计算出错", and the
  // book entries have no run.
  void ShowFailedRun(const MemberOutcome& outcome, const std::vector<std::string>& lines);
  // Under gb50017-2017: the 弯矩 group, laid out from form_texts::kMomentBoxes
  // in kMomentGroupGeometry, its factor boxes showing kComputedFactor while
  // empty; the report box, the buttons, the status bar and the 其它参数 group
  // move down by kMomentGroupShift, and the sketch frame grows by as much,
  // its sketch centred in it.
  void CreateMomentBox(const RunInputs& defaults);
  // The kind of ComboBox4's item.
  const SectionKindDefinition& SelectedKind() const;
  // Centred on the screen by the outer size; a negative offset becomes 0.
  void CentreOnScreen();

  RuleSet rules_ = RuleSet::Classic;
  // The user's number settings, read when the window is made and again at
  // each change of locale; every run and box reads and writes with them.
  NumberSettings numbers_ = LocaleNumberSettings();
  bool shown_ = false;
  // The kinds of ComboBox4, in its order: those the rule set checks.
  std::vector<const SectionKindDefinition*> kinds_;
  QLabel* Label20 = nullptr;
  QComboBox* ComboBox5 = nullptr;
  QLabel* Label21 = nullptr;
  QPushButton* Button2 = nullptr;  // 选择最轻截面
  QPushButton* Button3 = nullptr;  // 计算书
  QGroupBox* GroupBox6 = nullptr;  // 弯矩
  // The 弯矩 group's boxes, in the order of form_texts::kMomentBoxes.
  std::vector<QLineEdit*> moment_edits_;
  // The three sketches, which FormCreate creates and loads and FormDestroy
  // frees.
  std::unique_ptr<JpegPicture> sketch_hsec_;
  std::unique_ptr<JpegPicture> sketch_psec_;
  std::unique_ptr<JpegPicture> sketch_bsec_;
  // Under gb50017-2017 also the rolled kinds': "images/rsec.jpg" and
  // "images/tsec.jpg".
  std::unique_ptr<JpegPicture> sketch_rsec_;
  std::unique_ptr<JpegPicture> sketch_tsec_;
  // The report box's book entries, kept up to date with the last completed
  // run; owned by the box.
  BookActions* book_actions_ = nullptr;
};

}  // namespace korvane
