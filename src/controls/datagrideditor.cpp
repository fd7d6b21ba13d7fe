// The grid's cell editors: a drop-down list, a number field or a text field over the current
// cell, and what they hand back when they close.
#include "controls/datagrid.h"

#include "controls/itemtextdelegate.h"
#include "controls/markup.h"
#include "controls/numberedit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStylePainter>

namespace kav {

namespace {

// Draws the items of a rich drop-down list with their mark-up captions.
class RichItemDelegate : public ItemTextDelegate {
public:
    using ItemTextDelegate::ItemTextDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.data(Qt::UserRole + 1).toString().isEmpty())
            return QStyledItemDelegate::paint(painter, option, index);
        ItemTextDelegate::paint(painter, option, index);
    }

protected:
    void paintItemText(QPainter& painter, const QStyleOptionViewItem& option, const QString&,
                       const QRect&) const override
    {
        drawMarkupTextCentred(painter, option.index.data(Qt::UserRole + 1).toString(),
                              option.rect.adjusted(3, 0, -3, 0));
    }
};

// The drop-down editor; it says when its list closes.
class GridListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onListClosed;
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (onListClosed)
            onListClosed();
    }

protected:
    // An item with a caption in mark-up shows it in the closed box too, as in its list.
    void paintEvent(QPaintEvent* event) override
    {
        const QString caption = currentData(CaptionRole).toString();
        if (caption.isEmpty()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        painter.setPen(palette().color(QPalette::Text));
        drawMarkupTextCentred(painter, caption, field.adjusted(2, 0, -2, 0), false);
    }

public:
    static constexpr int CaptionRole = Qt::UserRole + 1;
};

} // namespace

bool DataGrid::editorVisible() const
{
    return m_editor && m_editor->isVisible();
}

void DataGrid::hideEditor()
{
    if (!editorVisible())
        return;
    m_editor->hide();
    const int col = m_editCol, row = m_editRow;
    m_editCol = m_editRow = -1;
    updateCellArea(col, row);
    setFocus();
    if (onEditFinished && col >= 0 && row >= 0)
        onEditFinished(this, col, row);
}

void DataGrid::commit(const QString& text, const QString* caption)
{
    const int col = m_editCol;
    const int row = m_editRow;
    if (col < 0 || row < 0)
        return;
    m_committingRichItem = caption != nullptr;
    setCells(col, row, text);
    m_committingRichItem = false;
    if (caption) {
        if (QString* c = createCellCaption(col, row))
            *c = *caption;
        updateCellArea(col, row);
    }
    if (onSetEditText)
        onSetEditText(this, col, row, text);
}

QPalette DataGrid::editorPalette() const
{
    QPalette editPalette = palette();
    editPalette.setColor(QPalette::Base, selectedCellFormat.color);
    editPalette.setColor(QPalette::Text, selectedCellFormat.fontColor);
    return editPalette;
}

QWidget* DataGrid::makeListEditor(CellValueType type, const QString& current)
{
    auto* box = new GridListBox(viewport());
    box->setPalette(editorPalette());
    box->setFont(selectedCellFormat.font);
    if (type == CellValueType::StringList) {
        QStringList items;
        if (onGetStringList)
            onGetStringList(this, m_col, m_row, items);
        box->addItems(items);
    } else {
        std::vector<ListItem> items;
        if (onGetExtStringList)
            onGetExtStringList(this, m_col, m_row, items);
        box->setItemDelegate(new RichItemDelegate(box));
        for (const ListItem& item : items) {
            box->addItem(item.text);
            box->setItemData(box->count() - 1, item.caption, GridListBox::CaptionRole);
        }
    }
    // Every property of the list's font set, so that none comes from the box's own font, that of
    // the selected cell.
    QFont listFont = innerCellsFormat.normal.font;
    listFont.setResolveMask(QFont::AllPropertiesResolved);
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, listFont, Qt::FontRole);
    box->setCurrentIndex(box->findText(current));
    // The list shows the inner cells' colours, its highlighted item the selected cell's.
    QPalette listPalette = box->view()->palette();
    listPalette.setColor(QPalette::Base, innerCellsFormat.normal.color);
    listPalette.setColor(QPalette::Text, innerCellsFormat.normal.fontColor);
    listPalette.setColor(QPalette::Highlight, selectedCellFormat.color);
    listPalette.setColor(QPalette::HighlightedText, selectedCellFormat.fontColor);
    box->view()->setPalette(listPalette);
    box->view()->setFont(listFont);
    if (onGetComboBoxFormat)
        onGetComboBoxFormat(this, m_col, m_row, *box);
    // Every pick commits, the same item again included.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        const QString caption = box->itemData(index, GridListBox::CaptionRole).toString();
        m_committedListIndex = index;
        commit(box->itemText(index), caption.isEmpty() ? nullptr : &caption);
        m_committedListIndex = -1;
    });
    return box;
}

QWidget* DataGrid::makeNumberEditor(const QString& current)
{
    auto* edit = new FloatEdit(viewport());
    edit->setShowMessages(false);
    edit->setText(current);
    edit->onChange = [this, edit] { commit(edit->text(), nullptr); };
    return edit;
}

QWidget* DataGrid::makeTextEditor(const QString& current)
{
    auto* edit = new QLineEdit(current, viewport());
    edit->setPalette(editorPalette());
    edit->setFrame(false);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { commit(text, nullptr); });
    return edit;
}

void DataGrid::showEditor()
{
    if (!hasFocus() && !hasOption(GridOption::AlwaysShowEditor) && !(m_editor && m_editor->hasFocus()))
        return;
    openEditor();
}

void DataGrid::openEditor()
{
    if (!hasOption(GridOption::Editing) || hasOption(GridOption::RowSelect) || !selectable(m_col, m_row))
        return;
    bool canShow = true;
    if (onCanEditShow)
        onCanEditShow(this, m_col, m_row, canShow);
    if (!canShow)
        return;
    if (m_editor)
        m_editor->deleteLater(); // it may be the sender of the signal that got us here
    m_editCol = m_col;
    m_editRow = m_row;
    const CellValueType type = m_colTypes[static_cast<std::size_t>(m_col)];
    const QString current = cells(m_col, m_row);
    if (type == CellValueType::StringList || type == CellValueType::ExtendedStringList)
        m_editor = makeListEditor(type, current);
    else if (type == CellValueType::Float || type == CellValueType::Integer)
        m_editor = makeNumberEditor(current);
    else
        m_editor = makeTextEditor(current);
    m_editor->installEventFilter(this);
    m_editor->setGeometry(cellRect(m_col, m_row));
    m_editor->show();
    m_editor->setFocus();
    updateCellArea(m_col, m_row);
}

void DataGrid::dropDownListEditor()
{
    auto* box = dynamic_cast<GridListBox*>(m_editor);
    if (!box || !editorVisible())
        return;
    // The list closes before the pick is reported: the editor goes once the pick is through.
    box->onListClosed = [this, box] {
        box->onListClosed = nullptr;
        QMetaObject::invokeMethod(
            this,
            [this, box] {
                if (m_editor == box)
                    hideEditor();
            },
            Qt::QueuedConnection);
    };
    box->showPopup();
}

} // namespace kav
