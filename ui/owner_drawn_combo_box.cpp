/*
 * Draws the items of a non-editable combo box and its closed selection field with the same
 * routine, so the dropped-down list and the closed box look alike. The delegate passes each item's
 * rect, display text and selected and focus state to DrawListItem, and fixes every row at
 * kListItemHeight. The combo box lets the style draw its frame and arrow with the text and icon
 * blanked, then draws the current text itself into a band of that height in the style's edit
 * field.
 */
#include "ui/owner_drawn_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace korvane {

void DrawListItem(QPainter& painter, const QRect& rect, const QString& text,
                  const QPalette& palette, const QFont& font, bool selected,
                  bool focused) {
  // Saving and restoring around the font, pen and brush changes hands the painter back to the
  // caller as it arrived.
  painter.save();
  painter.fillRect(rect, selected ? palette.highlight() : palette.base());
  painter.setFont(font);
  painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  // Only the text is inset by 2 pixels; the fill and the focus rectangle use the whole rect.
  painter.drawText(rect.adjusted(2, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  if (focused) {
    QPen dotted(selected ? palette.highlightedText().color() : palette.text().color());
    dotted.setStyle(Qt::DotLine);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one on the right and bottom keeps the 1-pixel outline inside the item, since
    // drawRect covers one pixel past the rectangle's width and height.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void OwnerDrawnItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  DrawListItem(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
               option.palette, option.font, (option.state & QStyle::State_Selected) != 0,
               (option.state & QStyle::State_HasFocus) != 0);
}

QSize OwnerDrawnItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex&) const {
  // The width follows whatever rect the view offers; only the height is fixed.
  return {option.rect.width(), kListItemHeight};
}

OwnerDrawnComboBox::OwnerDrawnComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setItemDelegate(new OwnerDrawnItemDelegate(this));
}

QRect OwnerDrawnComboBox::SelectionFieldRect() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
  // Centres the band vertically with truncating division: a 20-pixel field gives top + (20 - 16) /
  // 2 = top + 2, while a field shorter than 16 gives a negative offset and the band overhangs it.
  return {field.left(), field.top() + (field.height() - kListItemHeight) / 2,
          field.width(), kListItemHeight};
}

void OwnerDrawnComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // With the text and icon blanked, the style draws neither, so the only text in the field is the
  // one DrawListItem draws.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // As the system draws a focused closed list: the selection in the
  // highlight colours, with the focus rectangle.
  const bool focused = hasFocus() && !view()->isVisible();
  // focused serves as both selected and focused, so the highlight and the dotted frame appear
  // together or not at all.
  DrawListItem(painter, SelectionFieldRect(), currentText(), palette(), font(), focused,
               focused);
}

}  // namespace korvane
