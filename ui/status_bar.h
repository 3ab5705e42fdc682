#pragma once
// The status bar: two text panels, the first of fixed width, the last running
// on to the right end of the bar; no size grip.

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace korvane {

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  // `first_panel_width`: width of panel 0 in pixels.
  StatusBar(QWidget* parent, int first_panel_width);

  // Panels are numbered from 0: panel 0 "计算结果", panel 1 the summary.
  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);
  QLabel* Panel(int panel) const;

 private:
  std::array<QLabel*, 2> panels_{};
};

}  // namespace korvane
