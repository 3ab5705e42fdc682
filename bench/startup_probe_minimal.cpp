// The floor to compare the program's start-up with: a plain Qt Widgets
// window of the same size holding the same 37 controls of the same kinds
// (status bar, button, 4 group boxes, 15 labels and picture labels, 11
// edits, 2 lists, a text box, 2 frames), with nothing of the program's own:
// no fonts, no pictures, no guard. Ends at the first paint of the window.

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "bench/first_paint_exit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(833, 572);
  int widgets = 0;
  const auto place = [&widgets](QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    ++widgets;
  };
  place(new QStatusBar(&window), 0, 552, 833, 20);
  place(new QPushButton("Run", &window), 744, 520, 75, 25);
  QGroupBox* groups[4];
  for (int g = 0; g < 4; ++g) {
    groups[g] = new QGroupBox("Group", &window);
    place(groups[g], 8 + 256 * (g % 2), 8 + 200 * (g / 2), 249, 150);
  }
  for (int i = 0; i < 13; ++i)
    place(new QLabel("Label", groups[i % 4]), 8, 20 + 24 * (i / 4), 60, 14);
  for (int i = 0; i < 11; ++i)
    place(new QLineEdit("100", groups[i % 4]), 100, 16 + 24 * (i / 4), 73, 22);
  for (int i = 0; i < 2; ++i) {
    auto* list = new QComboBox(groups[i]);
    list->addItems({"one", "two", "three"});
    place(list, 100, 110, 120, 22);
  }
  place(new QPlainTextEdit(&window), 520, 112, 300, 401);
  QFrame* frames[2];
  for (int f = 0; f < 2; ++f) {
    frames[f] = new QFrame(&window);
    frames[f]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(frames[f], 520 + 150 * f, 8, 140, 90);
    place(new QLabel(frames[f]), 2, 2, 130, 80);
  }
  Q_ASSERT(widgets == 37);
  FirstPaintExit exit_after(&window);
  window.show();
  app.exec();
  return 0;
}
