/*
 * Builds the member-check window in fixed pixel geometry and runs the check from it. Under
 * gb50017-2017 it also adds the grade and design-strength boxes, the rolled designation list with
 * completion, the moments box, and the sizing and book buttons. Every signal handler runs inside
 * GuardedDispatch, so an Exception it throws reaches the guard's error box. A run gathers the box
 * texts into a MemberRequest (WindowInputs, WindowRequest) and checks it with CheckMember, which
 * writes to both the report box and a recorded copy; a completed run goes to BookActions.
 * FormCreate loads the sketches, and the first show and each kind change pick one; numbers_
 * follows the user's locale.
 */
#include "ui/form201.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringListModel>
#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/form_texts.h"
#include "engine/gb2017/design_strength.h"
#include "engine/list_items.h"
#include "engine/member_check.h"
#include "engine/member_data.h"
#include "engine/member_inputs.h"
#include "engine/sections/rolled_h_catalogue.h"
#include "engine/sections/section_kinds.h"
#include "sizing/sizing.h"
#include "text/errors.h"
#include "text/number_text.h"
#include "ui/book_actions.h"
#include "ui/guarded_application.h"
#include "ui/jpeg_picture.h"
#include "ui/logo_image.h"
#include "ui/logo_link.h"
#include "ui/owner_drawn_combo_box.h"
#include "ui/picture_box.h"
#include "ui/sketch_folder.h"
#include "ui/status_bar.h"

namespace korvane {
namespace {

using namespace form_texts;

// The most designations the completion list shows at once.
constexpr int kMostCompletions = 12;

// Under gb50017-2017 a failed run shows, in the status and after the lines it
// wrote, "计算出错: <its error>", and no earlier verdict.
constexpr std::string_view kFailedRun = "计算出错";

// Under gb50017-2017 the button beside the run that saves the book
// (the report box's 保存计算书 entry).
constexpr std::string_view kBookButton = "计算书";

// The report box's cream background.
constexpr QColor kReportBackground(255, 251, 240);

// The sketch as loaded; an empty picture where none was created.
const JpegPicture& SketchOrEmpty(const std::unique_ptr<JpegPicture>& sketch) {
  // Kinds whose sketch was never created (the rolled kinds under the classic rules) get this
  // picture. It is static, so the returned reference stays valid.
  static const JpegPicture kNone;
  return sketch != nullptr ? *sketch : kNone;
}

// The size is passed explicitly, so the view need not end in a null character.
QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Arial at 11 pixels; Qt takes the Chinese characters, which Arial lacks,
// from the CJK font that the set-up installs.
QFont FormFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("WenQuanYi Micro Hei")});
  // A pixel size rather than a point size, so the text height matches the fixed pixel layout.
  font.setPixelSize(11);
  return font;
}

// A label sizes itself to its caption and keeps its left edge.
void SetCaption(QLabel* label, std::string_view caption) {
  label->setText(Text(caption));
  // The label's width follows its new caption; CreateMomentBox reads width() after this to
  // right-align captions.
  label->adjustSize();
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top,
                  std::string_view caption) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Parent coordinates; the label grows to the right of this point.
  label->move(left, top);
  SetCaption(label, caption);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry,
                    std::string_view text) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(geometry);
  // No length limit and no character filter: the run judges the text.
  edit->setMaxLength(INT_MAX);
  edit->setText(Text(text));
  // Shows the start of a text longer than the box.
  edit->setCursorPosition(0);
  return edit;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry,
                        std::string_view caption) {
  auto* box = new QGroupBox(Text(caption), parent);
  box->setObjectName(name);
  box->setGeometry(geometry);
  // The frame itself is left out of the tab cycle; only its children take focus.
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

OwnerDrawnComboBox* MakeList(QWidget* parent, const char* name, QRect geometry,
                             std::span<const std::string_view> items) {
  auto* list = new OwnerDrawnComboBox(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  for (std::string_view item : items) list->addItem(Text(item));
  // The drop-down shows every item without scrolling.
  list->setMaxVisibleItems(static_cast<int>(items.size()));
  list->setCurrentIndex(0);
  return list;
}

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry, int bevel_width) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setGeometry(geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Bevel width 1 for the sketch frame, 2 for the logo frame.
  panel->setLineWidth(bevel_width);
  return panel;
}

// Writes the run's lines straight into the report box, one paragraph per line. Button1Click wraps
// it in a RecordingReport so the book gets the same lines.
class MemoReport : public ReportSink {
 public:
  explicit MemoReport(QPlainTextEdit* memo) : memo_(memo) {}
  void Clear() override { memo_->clear(); }
  void Append(std::string_view line) override { memo_->appendPlainText(Text(line)); }

 private:
  QPlainTextEdit* memo_;
};

}  // namespace

// The window without a rule set is the classic one.
TForm201::TForm201(QWidget* parent) : TForm201(RuleSet::Classic, parent) {}

TForm201::TForm201(RuleSet rules, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      rules_(rules) {
  CreateControls();
  // Controls exist before FormCreate runs. A failure while loading a sketch goes to the guard
  // instead of leaving the constructor.
  GuardedDispatch([this] { FormCreate(); });
}

TForm201::~TForm201() {
  // The sketches are released under the guard, as in the constructor.
  GuardedDispatch([this] { FormDestroy(); });
}

void TForm201::CreateControls() {
  // The boxes' default texts are the engine's defaults, which the command-line
  // report starts from too.
  const RunInputs defaults = DefaultRunInputs();
  setObjectName("Form201");
  setWindowTitle(Text(kCaption));
  setFixedSize(kFormClientWidth, kFormClientHeight);
  setFont(FormFont());
  // Order matters. The report box creates book_actions_ before CreateBookButton reads it. The
  // member and section boxes exist before CreateGb2017Controls re-captions them and reads their
  // texts. CreateMomentBox shifts Button2 and Button3, so it comes after them. SetTabOrder needs
  // moment_edits_ filled.
  CreateStatusBarAndButton();
  CreateMemberBox(defaults);
  CreateSectionBox(defaults);
  CreateReportBox();
  CreateLoadBox(defaults);
  CreateOtherBox(defaults);
  CreateSketchPanel();
  CreateLogoPanel();
  if (rules_ == RuleSet::Gb50017_2017) {
    CreateGb2017Controls();
    CreateMomentBox(defaults);
  }
  SetTabOrder();
  // setTabOrder places ComboBox5 directly after ComboBox4, between it and Memo1 in the cycle.
  if (ComboBox5 != nullptr) QWidget::setTabOrder(ComboBox4, ComboBox5);
}

void TForm201::CreateGb2017Controls() {
  // The version string literal is joined to "Korvane " at compile time.
  setWindowTitle(QStringLiteral("Korvane " KORVANE_VERSION) + Text(kGb2017CaptionSuffix));
  // The classic boxes are re-used: Edit8 changes from fy to the grade and Edit9 from fa to the
  // derived f, both under new captions.
  SetCaption(Label2, InputOf("grade").caption);
  SetCaption(Label1, kDesignStrength);
  Edit8->setText(Text(MemberRequest().grade));
  Edit8->setCursorPosition(0);
  // f is only ever written by ShowDesignStrength.
  Edit9->setReadOnly(true);
  CreateDesignationControls();
  Button2 = new QPushButton(Text(kSizeButton), this);
  Button2->setObjectName("Button2");
  Button2->setGeometry(634, 520, 104, 25);
  // Like Button1: pressed by Enter or Space when focused, but not the window's default button.
  Button2->setAutoDefault(true);
  Button2->setDefault(false);
  connect(Button2, &QPushButton::clicked, this,
          [this] { GuardedDispatch([this] { Button2Click(); }); });
  CreateBookButton();
  // f follows every text it depends on. ComboBox5's text changes also refresh it (see
  // CreateDesignationControls).
  for (QLineEdit* edit : {Edit8, Edit5, Edit2})
    connect(edit, &QLineEdit::textChanged, this,
            [this] { GuardedDispatch([this] { ShowDesignStrength(); }); });
  // currentIndexChanged also fires on programmatic changes, unlike the activated signal that
  // drives ComboBox4Change.
  connect(ComboBox4, &QComboBox::currentIndexChanged, this,
          [this] { GuardedDispatch([this] { ShowDesignStrength(); }); });
  // Fills Edit9 before any edit, from the default texts.
  ShowDesignStrength();
}

void TForm201::CreateMomentBox(const RunInputs& defaults) {
  // The moments' boxes under the load box's, the factors' at the right edge.
  constexpr form_texts::MomentGroupLayout kLayout = form_texts::kMomentGroupLayout;
  constexpr int kRowTop = kLayout.row_top, kRowPitch = kLayout.row_pitch;
  constexpr int kBoxWidth = kLayout.box_width, kBoxHeight = kLayout.box_height;
  constexpr std::array<int, 2> kColumnLeft = kLayout.column_left;
  constexpr int kCaptionGap = kLayout.caption_gap;
  GroupBox6 = MakeGroupBox(this, "GroupBox6", kMomentGroupGeometry, kMomentGroup);
  for (const MomentBox& box : kMomentBoxes) {
    // Each kMomentBoxes entry must name a known input; the pointer is not checked.
    const InputDefinition& input = *FindInput(box.input);
    const std::string name(input.name);
    const int top = kRowTop + box.row * kRowPitch;
    const int left = kColumnLeft[static_cast<std::size_t>(box.column)];
    // Placed by row and column of the layout. Example: row 2 with row_top 20 and pitch 24 gives
    // top 68.
    QLineEdit* edit = MakeEdit(GroupBox6, name.c_str(),
                               {left, top, kBoxWidth, kBoxHeight}, input.Text(defaults));
    // The placeholder shows only while a factor box is empty.
    if (box.column == 1) edit->setPlaceholderText(Text(kComputedFactor));
    QLabel* label =
        MakeLabel(GroupBox6, (name + "Label").c_str(), 0, top + 8, input.caption);
    // Right-aligned to the edit: with left 160, gap 4 and a 50-pixel caption, the label's x is
    // 106. Its width is known only after MakeLabel has set the caption.
    label->move(left - kCaptionGap - label->width(), top + 8);
    // Same order as kMomentBoxes; WindowInputs pairs them by index.
    moment_edits_.push_back(edit);
  }
  // The taller window makes room for the moments box. Everything below it moves down by the shift.
  setFixedSize(kFormClientWidth, kForm2017ClientHeight);
  for (QWidget* w : std::initializer_list<QWidget*>{Memo1, Button1, Button2, Button3,
                                                    StatusBar1, GroupBox5})
    w->move(w->pos() + QPoint(0, kMomentGroupShift));
  // The sketch panel grows by the shift. Its picture moves by half the shift so it stays centred
  // in the taller panel.
  Panel1->resize(Panel1->width(), Panel1->height() + kMomentGroupShift);
  Image1->move(Image1->pos() + QPoint(0, kMomentGroupShift / 2));
}

// The button mirrors the save action, so the menu, Ctrl+S and the button all reach SaveBook the
// same way.
void TForm201::CreateBookButton() {
  QAction* save = book_actions_->SaveAction();
  Button3 = new QPushButton(Text(kBookButton), this);
  Button3->setObjectName("Button3");
  Button3->setGeometry(554, 520, 75, 25);
  Button3->setAutoDefault(true);
  Button3->setDefault(false);
  // Example tooltip: "保存计算书 (PDF)… (Ctrl+S)", with the shortcut written as the platform writes it.
  Button3->setToolTip(save->text() + QStringLiteral(" (") +
                      save->shortcut().toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
  // The connection below reports only later changes, so the current state is copied once here.
  Button3->setEnabled(save->isEnabled());
  connect(save, &QAction::enabledChanged, Button3, &QWidget::setEnabled);
  connect(Button3, &QPushButton::clicked, save, &QAction::trigger);
}

void TForm201::ShowDesignStrength() {
  // Reads the same texts the run reads. The designation is passed as empty when the window has no
  // designation list.
  const std::optional<double> f = DesignStrengthOfBoxes(
      Edit8->text().toStdString(), SelectedKind().kind, Edit5->text().toStdString(),
      Edit2->text().toStdString(),
      ComboBox5 != nullptr ? ComboBox5->currentText().toStdString() : std::string(),
      numbers_);
  // QString::number keeps at most six significant digits: 205.0 shows as "205". When no row is
  // selected the box shows kNoDesignStrength.
  Edit9->setText(f ? QString::number(*f) : Text(kNoDesignStrength));
  Edit9->setCursorPosition(0);
}

void TForm201::CreateStatusBarAndButton() {
  StatusBar1 = new StatusBar(this, 60);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setFont(QApplication::font("QStatusBar"));
  StatusBar1->setGeometry(0, 552, 833, 20);
  // Panel 0 holds a fixed caption; panel 1 gets each run's status (Button1Click, ShowFailedRun).
  StatusBar1->SetPanelText(0, Text(kStatusPanel));

  Button1 = new QPushButton(Text(kRunButton), this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(744, 520, 75, 25);
  // Enter or Space while it has the focus presses it; it is not the window's
  // default button, so Enter in an edit box does not.
  Button1->setAutoDefault(true);
  Button1->setDefault(false);
  connect(Button1, &QPushButton::clicked, this,
          [this] { GuardedDispatch([this] { Button1Click(); }); });
}

// Classic captions for the id, fy and fa boxes. The 2017 window re-captions Label2 and Label1
// later.
void TForm201::CreateMemberBox(const RunInputs& defaults) {
  GroupBox1 = MakeGroupBox(this, "GroupBox1", {8, 8, 249, 97}, kMemberGroup);
  Label14 = MakeLabel(GroupBox1, "Label14", 112, 24, InputOf("id").caption);
  Edit10 = MakeEdit(GroupBox1, "Edit10", {168, 16, 73, 22}, defaults.member_id);
  Label2 = MakeLabel(GroupBox1, "Label2", 96, 48, InputOf("fy").caption);
  Edit8 = MakeEdit(GroupBox1, "Edit8", {168, 40, 73, 22}, defaults.fy);
  Label1 = MakeLabel(GroupBox1, "Label1", 96, 72, InputOf("fa").caption);
  Edit9 = MakeEdit(GroupBox1, "Edit9", {168, 64, 73, 22}, defaults.fa);
}

// The dimension labels start with the captions of the first kind, which the
// kind switch sets again at the first show.
void TForm201::CreateSectionBox(const RunInputs& defaults) {
  GroupBox2 = MakeGroupBox(this, "GroupBox2", {8, 112, 249, 153}, kSectionGroup);
  Label5 = MakeLabel(GroupBox2, "Label5", 24, 32, InputOf("kind").caption);
  std::vector<std::string_view> kind_items;
  for (const SectionKindDefinition& kind : SectionKinds()) {
    // Only kinds checked by rules_ are listed. kinds_ index i matches combo item i, which
    // SelectedKind relies on.
    if (!kind.CheckedBy(rules_)) continue;
    kinds_.push_back(&kind);
    kind_items.push_back(kind.name);
  }
  ComboBox4 = MakeList(GroupBox2, "ComboBox4", {80, 22, 153, 22}, kind_items);
  // activated fires only on a user's choice; the initial kind is applied by FormShow.
  connect(ComboBox4, &QComboBox::activated, this,
          [this] { GuardedDispatch([this] { ComboBox4Change(); }); });
  // kinds_ must hold at least one kind.
  const SectionKindDefinition& first = *kinds_.front();
  Label8 = MakeLabel(GroupBox2, "Label8", 95, 56, first.Input("B")->window_caption);
  Edit4 = MakeEdit(GroupBox2, "Edit4", {160, 48, 73, 22}, defaults.B);
  Label7 = MakeLabel(GroupBox2, "Label7", 95, 80, first.Input("H")->window_caption);
  Edit3 = MakeEdit(GroupBox2, "Edit3", {160, 72, 73, 22}, defaults.H);
  Label9 = MakeLabel(GroupBox2, "Label9", 94, 104, first.Input("tf")->window_caption);
  Edit5 = MakeEdit(GroupBox2, "Edit5", {160, 96, 73, 22}, defaults.tf);
  Label6 = MakeLabel(GroupBox2, "Label6", 88, 128, first.Input("tw")->window_caption);
  Edit2 = MakeEdit(GroupBox2, "Edit2", {160, 120, 73, 22}, defaults.tw);
}

void TForm201::CreateReportBox() {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(264, 112, 553, 401);
  // Read-only but selectable and focusable, so the report can be copied. Tab moves the focus
  // instead of inserting a tab.
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                 Qt::TextSelectableByKeyboard);
  Memo1->setFocusPolicy(Qt::StrongFocus);
  Memo1->setTabChangesFocus(true);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Base, kReportBackground);
  palette.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(palette);
  // BookActions is owned by Memo1 and adds the save and print entries to its context menu.
  book_actions_ = new BookActions(Memo1);
}

void TForm201::CreateLoadBox(const RunInputs& defaults) {
  GroupBox4 = MakeGroupBox(this, "GroupBox4", {264, 8, 241, 97}, kLoadGroup);
  Label16 = MakeLabel(GroupBox4, "Label16", 94, 24, InputOf("P").caption);
  Edit11 = MakeEdit(GroupBox4, "Edit11", {160, 16, 73, 22}, defaults.loads.P);
  Label18 = MakeLabel(GroupBox4, "Label18", 32, 48, InputOf("Lox").caption);
  Edit17 = MakeEdit(GroupBox4, "Edit17", {160, 40, 73, 22}, defaults.Lox);
  Label19 = MakeLabel(GroupBox4, "Label19", 32, 72, InputOf("Loy").caption);
  Edit18 = MakeEdit(GroupBox4, "Edit18", {160, 64, 73, 22}, defaults.Loy);
}

void TForm201::CreateOtherBox(const RunInputs& defaults) {
  GroupBox5 = MakeGroupBox(this, "GroupBox5", {8, 472, 249, 73}, kOtherGroup);
  Label4 = MakeLabel(GroupBox5, "Label4", 64, 24, InputOf("as").caption);
  Edit1 = MakeEdit(GroupBox5, "Edit1", {120, 16, 113, 22}, defaults.as);
  Label3 = MakeLabel(GroupBox5, "Label3", 56, 48, InputOf("edge").caption);
  // Starts at the first edge item; WindowInputs reads both its index and its text.
  ComboBox1 = MakeList(GroupBox5, "ComboBox1", {120, 40, 113, 22}, kFlangeEdgeItems);
}

// The sketch frame: one lowered bevel, white inside.
void TForm201::CreateSketchPanel() {
  Panel1 = MakePanel(this, "Panel1", {7, 272, 250, 176}, 1);
  // The white fill shows around a sketch narrower than the panel.
  Panel1->setAutoFillBackground(true);
  QPalette palette = Panel1->palette();
  palette.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(palette);
  Image1 = new PictureBox(Panel1);
  Image1->setObjectName("Image1");
  Image1->setGeometry(57, 1, 133, 174);
  Image1->SetCentred(true);
}

// The logo frame: a lowered outer and a lowered inner bevel.
void TForm201::CreateLogoPanel() {
  Panel2 = MakePanel(this, "Panel2", {512, 48, 187, 50}, 2);
  Image2 = new PictureBox(Panel2);
  Image2->setObjectName("Image2");
  Image2->setGeometry(2, 2, 183, 46);
  Image2->setCursor(Qt::PointingHandCursor);
  // A logo that fails to load reaches the guard, and the window is still built.
  GuardedDispatch([this] {
    JpegPicture logo;
    logo.LoadFromBytes(LogoJpegBytes());
    Image2->SetPicture(logo);
  });
  connect(Image2, &PictureBox::clicked, this,
          [this] { GuardedDispatch([this] { Image2Click(); }); });
}

void TForm201::SetTabOrder() {
  // The tab cycle starts with the run button.
  std::vector<QWidget*> cycle = {Button1, Edit10, Edit8,  Edit9,     Edit2,
                                 Edit3,   Edit4,  Edit5,  ComboBox4, Memo1,
                                 Edit11,  Edit17, Edit18, Edit1,     ComboBox1};
  // Under gb50017-2017 the moments, then their factors, follow the lengths.
  const auto after_lengths = std::find(cycle.begin(), cycle.end(), Edit18) + 1;
  cycle.insert(after_lengths, moment_edits_.begin(), moment_edits_.end());
  // Chains consecutive pairs: 0→1, 1→2, and so on.
  for (std::size_t i = 0; i + 1 < cycle.size(); ++i)
    QWidget::setTabOrder(cycle[i], cycle[i + 1]);
  // When the window first becomes active, the focus is on the first control
  // of the cycle.
  Button1->setFocus(Qt::OtherFocusReason);
}

// Loads each sketch from the folder SketchFolder picks next to the executable.
void TForm201::FormCreate() {
  // "images/" as it always was, unless only the installed folder has them.
  const std::string folder =
      QFile::encodeName(SketchFolder(QCoreApplication::applicationDirPath()))
          .toStdString() +
      "/";
  sketch_hsec_ = std::make_unique<JpegPicture>();
  sketch_psec_ = std::make_unique<JpegPicture>();
  sketch_bsec_ = std::make_unique<JpegPicture>();
  sketch_hsec_->LoadFromFile(folder + "hsec.jpg");
  sketch_psec_->LoadFromFile(folder + "psec.jpg");
  sketch_bsec_->LoadFromFile(folder + "bsec.jpg");
  // Under the classic rules sketch_rsec_ and sketch_tsec_ stay null; SketchOrEmpty covers them.
  if (rules_ != RuleSet::Gb50017_2017) return;
  // The rolled kinds' sketches, which only these rules have.
  sketch_rsec_ = std::make_unique<JpegPicture>();
  sketch_tsec_ = std::make_unique<JpegPicture>();
  sketch_rsec_->LoadFromFile(folder + "rsec.jpg");
  sketch_tsec_->LoadFromFile(folder + "tsec.jpg");
}

// Applies the initial kind's captions, visibility and sketch, which ComboBox4's activated signal
// never does.
void TForm201::FormShow() { ComboBox4Change(); }

const SectionKindDefinition& TForm201::SelectedKind() const {
  const int index =
      std::clamp(ComboBox4->currentIndex(), 0, static_cast<int>(kinds_.size()) - 1);
  return *kinds_[static_cast<std::size_t>(index)];
}

void TForm201::ComboBox4Change() {
  const SectionKindDefinition& kind = SelectedKind();
  const std::pair<QLabel*, QLineEdit*> boxes[] = {
      {Label8, Edit4}, {Label7, Edit3}, {Label9, Edit5}, {Label6, Edit2}};
  const char* names[] = {"B", "H", "tf", "tw"};
  // A dimension the kind does not read has its label and edit hidden. Example: a kind without "tw"
  // hides Label6 and Edit2.
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    const SectionInput* input = kind.Input(names[i]);
    if (input != nullptr) SetCaption(boxes[i].first, input->window_caption);
    boxes[i].first->setVisible(input != nullptr);
    boxes[i].second->setVisible(input != nullptr);
  }
  if (ComboBox5 != nullptr) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label20, ComboBox5, Label21})
      w->setVisible(kind.Reads("section"));
  }
  // The classic window leaves the flange-edge list enabled for every kind.
  if (rules_ == RuleSet::Gb50017_2017) {
    Label3->setEnabled(kind.reads_edge);
    ComboBox1->setEnabled(kind.reads_edge);
  }
  const std::pair<std::string_view, const std::unique_ptr<JpegPicture>*> sketches[] = {
      {"hsec", &sketch_hsec_},
      {"bsec", &sketch_bsec_},
      {"psec", &sketch_psec_},
      {"rsec", &sketch_rsec_},
      {"tsec", &sketch_tsec_}};
  for (const auto& [name, sketch] : sketches)
    if (name == kind.window_sketch) Image1->SetPicture(SketchOrEmpty(*sketch));
}

void TForm201::CreateDesignationControls() {
  Label20 = MakeLabel(GroupBox2, "Label20", 24, 56, kDesignation);
  ComboBox5 = new QComboBox(GroupBox2);
  ComboBox5->setObjectName("ComboBox5");
  ComboBox5->setGeometry(80, 48, 153, 22);
  ComboBox5->setEditable(true);
  // Typed text selects or names a designation; it is never added as an item.
  ComboBox5->setInsertPolicy(QComboBox::NoInsert);
  ComboBox5->setMaxVisibleItems(kMostCompletions);
  for (const RolledHSection& s : RolledHSections())
    ComboBox5->addItem(Text(s.designation));
  ComboBox5->setCurrentText(Text(kDefaultDesignation));
  // Completion as the engine reads the names: "400", "HW400", "h400x400".
  auto* completer = new QCompleter(new QStringListModel(ComboBox5), ComboBox5);
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(kMostCompletions);
  ComboBox5->setCompleter(completer);
  // textEdited fires only on typing, not on setCurrentText, so Button2Click's choice opens no
  // popup.
  connect(ComboBox5->lineEdit(), &QLineEdit::textEdited, this, [this, completer] {
    GuardedDispatch([this, completer] {
      QStringList names;
      for (const RolledHSection* s :
           FilterRolledH(ComboBox5->currentText().toStdString()))
        names << Text(s->designation) +
                     (s->alias_2017.empty() ? QString()
                                            : QStringLiteral("  ") + Text(s->alias_2017));
      static_cast<QStringListModel*>(completer->model())->setStringList(names);
      // The popup opens only when something matches.
      if (!names.isEmpty()) completer->complete();
    });
  });
  // A chosen completion puts its designation in the box, without the 2017
  // name shown beside it.
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& text) {
            GuardedDispatch([this, text] {
              // Keeps the text before the first double space, which is the designation alone.
              ComboBox5->setCurrentText(text.section(QStringLiteral("  "), 0, 0));
            });
          });
  Label21 = new QLabel(GroupBox2);
  Label21->setObjectName("Label21");
  Label21->setGeometry(24, 74, 209, 76);
  Label21->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A new designation refreshes both the catalogue values and f.
  connect(ComboBox5, &QComboBox::currentTextChanged, this, [this] {
    GuardedDispatch([this] {
      ShowCatalogueValues();
      ShowDesignStrength();
    });
  });
  ShowCatalogueValues();
  // Hidden until ComboBox4Change shows them for a kind that reads a section.
  for (QWidget* w : std::initializer_list<QWidget*>{Label20, ComboBox5, Label21})
    w->hide();
}

void TForm201::ShowCatalogueValues() {
  // Looks the text up as the run would; no match shows kUnknownDesignation.
  const RolledHSection* s = FindRolledH(ComboBox5->currentText().toStdString()).section;
  if (s == nullptr) {
    Label21->setText(Text(kUnknownDesignation));
    return;
  }
  const RolledHTexts& p = s->printed;
  // The eight printed catalogue texts fill %1 to %8 in order.
  Label21->setText(Text(kCatalogueValues)
                       .arg(Text(p.h), Text(p.b), Text(p.t1), Text(p.t2), Text(p.r),
                            Text(p.A), Text(p.Ix), Text(p.Iy)));
}

RunInputs TForm201::WindowInputs() const {
  // Starts from the defaults, so fields the window has no box for keep them.
  RunInputs in = DefaultRunInputs();
  in.member_id = Edit10->text().toStdString();
  in.kind = static_cast<int>(SelectedKind().kind);
  in.kind_text = ComboBox4->currentText().toStdString();
  in.H = Edit3->text().toStdString();
  in.B = Edit4->text().toStdString();
  in.tw = Edit2->text().toStdString();
  in.tf = Edit5->text().toStdString();
  // Under gb50017-2017 Edit8 holds the grade and Edit9 shows f: fy and fa,
  // which these rules do not read, keep their defaults.
  if (rules_ == RuleSet::Classic) {
    in.fy = Edit8->text().toStdString();
    in.fa = Edit9->text().toStdString();
  }
  in.loads.P = Edit11->text().toStdString();
  in.Lox = Edit17->text().toStdString();
  in.Loy = Edit18->text().toStdString();
  in.as = Edit1->text().toStdString();
  in.edge = ComboBox1->currentIndex();
  in.edge_text = ComboBox1->currentText().toStdString();
  // A designation is sent only when the kind reads one, so a stale list text never reaches another
  // kind.
  if (ComboBox5 != nullptr && SelectedKind().Reads("section"))
    in.section = ComboBox5->currentText().toStdString();
  for (std::size_t i = 0; i < moment_edits_.size(); ++i)
    FindInput(kMomentBoxes[i].input)->text(in) = moment_edits_[i]->text().toStdString();
  return in;
}

MemberRequest TForm201::WindowRequest() const {
  MemberRequest request;
  request.rules = rules_;
  request.inputs = WindowInputs();
  // Carries the locale's decimal separator, used when the texts are read.
  request.numbers = numbers_;
  if (rules_ == RuleSet::Gb50017_2017) request.grade = Edit8->text().toStdString();
  return request;
}

// Lines reach the report box and the recorded copy together.
void TForm201::Button1Click() {
  MemoReport memo(Memo1);
  RecordingReport report(memo);
  CompletedRun run{WindowRequest(), {}};
  run.outcome = CheckMember(run.request, report);
  // Its error goes to the guard, which shows it in the box. Under the classic
  // rules a failed run leaves the lines it wrote and the last status.
  if (run.outcome.error) {
    // The 2017 window rewrites the box and disables the book. Under the classic rules the book
    // keeps its last completed run.
    if (rules_ == RuleSet::Gb50017_2017) ShowFailedRun(run.outcome, report.lines);
    throw Exception(run.outcome.error->message);
  }
  StatusBar1->SetPanelText(1, Text(run.outcome.status));
  // The book's report is exactly the lines the box showed.
  run.outcome.report = std::move(report.lines);
  book_actions_->RunCompleted(std::move(run));
}

// Rewrites the box from the recorded lines, then adds the error line. Example: message "x" gives
// "计算出错: x". The status shows 计算出错 and both book actions are disabled.
void TForm201::ShowFailedRun(const MemberOutcome& outcome,
                             const std::vector<std::string>& lines) {
  Memo1->clear();
  for (const std::string& line : lines) Memo1->appendPlainText(Text(line));
  Memo1->appendPlainText(Text(kFailedRun) + QStringLiteral(": ") +
                         Text(outcome.error->message));
  StatusBar1->SetPanelText(1, Text(kFailedRun));
  book_actions_->RunFailed();
}

void TForm201::Button2Click() {
  // Sizes over the default grid of the kind's family, starting from the window's request.
  const sizing::Family family = sizing::FamilyOf(SelectedKind().kind);
  const MemberRequest base = WindowRequest();
  const sizing::Result result = sizing::Size(base, family, sizing::DefaultGrid(family));
  if (result.error) throw Exception(result.error->message);
  // No candidate passes: the guard shows the message, and the boxes stay untouched.
  if (!result.chosen) throw Exception(sizing::NothingPassesMessage(result));
  const MemberRequest chosen = sizing::RequestFor(base, family, result.chosen->candidate);
  if (SelectedKind().Reads("section")) {
    // Setting the text triggers currentTextChanged, so the catalogue values and f follow.
    ComboBox5->setCurrentText(Text(chosen.inputs.section));
  } else {
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {Edit4, &chosen.inputs.B},
        {Edit3, &chosen.inputs.H},
        {Edit5, &chosen.inputs.tf},
        {Edit2, &chosen.inputs.tw}};
    for (const auto& [edit, text] : boxes)
      if (edit->isVisible()) {
        edit->setText(Text(*text));
        edit->setCursorPosition(0);
      }
  }
  // Checks the chosen candidate, so the report and the book show it.
  Button1Click();
}

void TForm201::Image2Click() { OpenWebAddress(this, LogoLinkAddress); }

// Releases every sketch; the rolled ones may already be null.
void TForm201::FormDestroy() {
  sketch_hsec_.reset();
  sketch_psec_.reset();
  sketch_bsec_.reset();
  sketch_rsec_.reset();
  sketch_tsec_.reset();
}

// Centres the outer frame, title bar included, on the window's screen, or on the primary screen if
// it has none.
void TForm201::CentreOnScreen() {
  const QScreen* screen =
      this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize outer = frameGeometry().size();
  // Example: a 1920-pixel-wide area and an 845-pixel frame give left + 537. A frame larger than
  // the area is pinned to its top-left corner.
  move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
       area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void TForm201::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show the program requests centres the window and runs FormShow; shows caused by
  // the window system are skipped.
  if (shown_ || event->spontaneous()) return;
  // Set before FormShow, so a throw there does not repeat at the next show.
  shown_ = true;
  CentreOnScreen();
  GuardedDispatch([this] { FormShow(); });
}

void TForm201::changeEvent(QEvent* event) {
  // A change of the user's locale: the decimal separator is read again.
  if (event->type() == QEvent::LocaleChange) numbers_ = LocaleNumberSettings();
  QWidget::changeEvent(event);
}

}  // namespace korvane
