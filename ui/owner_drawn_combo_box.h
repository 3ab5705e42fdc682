#pragma once
// A selection-only drop-down list whose items the program draws itself, each
// 16 pixels high: the item's rectangle filled with the list's background (the
// highlight colour when selected), its text 2 pixels in from the left and
// aligned with the top, a dotted focus rectangle on the focused item. The
// selection field of the closed list is drawn the same way.

#include <QComboBox>
#include <QStyledItemDelegate>

namespace korvane {

inline constexpr int kListItemHeight = 16;

// Draws one item into `rect`.
void DrawListItem(QPainter& painter, const QRect& rect, const QString& text,
                  const QPalette& palette, const QFont& font, bool selected,
                  bool focused);

class OwnerDrawnItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};

class OwnerDrawnComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit OwnerDrawnComboBox(QWidget* parent = nullptr);
  // The rectangle of the selection field, 16 pixels high.
  QRect SelectionFieldRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvane
