#include "ui/status_bar.h"

namespace korvane {

StatusBar::StatusBar(QWidget* parent, int first_panel_width) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
  }
  panels_[0]->setFixedWidth(first_panel_width);
  // The last panel has no width of its own: it takes the rest of the bar, so
  // a long summary shows in full.
  addWidget(panels_[0], 0);
  addWidget(panels_[1], 1);
}

QString StatusBar::PanelText(int panel) const { return Panel(panel)->text(); }

void StatusBar::SetPanelText(int panel, const QString& text) {
  Panel(panel)->setText(text);
}

QLabel* StatusBar::Panel(int panel) const {
  return panels_.at(static_cast<std::size_t>(panel));
}

}  // namespace korvane
