/*
 * A plain text editor with a strip on its left that shows the display length of each text block,
 * counted for the chosen language. The strip is a child widget that passes its paint event back to
 * the editor, which knows where the blocks lie, and a viewport margin keeps the text clear of it.
 * The editor's update requests scroll or repaint the strip along with the text. The font size
 * starts from the settings, and zooming writes it back there.
 */
#include "widgets/sidebaredit.h"

#include "document/common_dialogtext.h"
#include "core/globalsettings.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kSidebarWidth = 30;
constexpr int kDefaultFontSize = 16;
// These limits bind zooming only; a stored size or one given to onFontSizeChange is applied as it
// is.
constexpr int kMinFontSize = 10;
constexpr int kMaxFontSize = 30;

// A hand-edited value that is no positive number would make the text invisible.
int storedFontSize()
{
    bool ok = false;
    const int size =
        GlobalSettings::instance()->value(GlobalSettings::DialogEditFontSize).toInt(&ok);
    return ok && size > 0 ? size : kDefaultFontSize;
}

bool isLocalFileData(const QMimeData* source)
{
    // The first URL decides for the whole list.
    return source->hasUrls() && !source->urls().isEmpty() && source->urls().first().isLocalFile();
}

} // namespace

SidebarEdit::SidebarArea::SidebarArea(SidebarEdit* edit) : QWidget(edit), m_edit(edit) {}

void SidebarEdit::SidebarArea::paintEvent(QPaintEvent* event)
{
    m_edit->paintSidebarArea(event);
}

SidebarEdit::SidebarEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_sidebarArea(new SidebarArea(this)), m_fontSize(storedFontSize())
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &SidebarEdit::updateSidebarAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &SidebarEdit::updateSidebarArea);
    // A text set while the editor's signals are blocked brings no update request; its
    // document still tells of the change.
    connect(document(), &QTextDocument::contentsChanged, m_sidebarArea,
            qOverload<>(&QWidget::update));
    updateSidebarAreaWidth(0);
    applyFontSize();
}

SidebarEdit::~SidebarEdit() = default;

void SidebarEdit::zoomIn()
{
    changeFontSize(1);
}

void SidebarEdit::zoomOut()
{
    changeFontSize(-1);
}

void SidebarEdit::setLanguage(int languageId)
{
    m_language = languageId;
    // The language alters the counts but not the text, so no update request would come from the
    // document.
    m_sidebarArea->update();
    update();
}

int SidebarEdit::language() const
{
    return m_language;
}

void SidebarEdit::disableLocalFileDrops()
{
    m_acceptLocalFiles = false;
}

int SidebarEdit::sidebarWidth()
{
    return kSidebarWidth;
}

int SidebarEdit::fontSize() const
{
    return m_fontSize;
}

void SidebarEdit::onFontSizeChange(int fontsize)
{
    // Neither stored nor announced, so taking over a size from another editor's signal does not
    // set off a further signal.
    m_fontSize = fontsize;
    applyFontSize();
}

void SidebarEdit::updateSidebarAreaWidth(int /*blockCount*/)
{
    setViewportMargins(kSidebarWidth, 0, 0, 0);
}

void SidebarEdit::updateSidebarArea(const QRect& rect, int dy)
{
    // Scrolling moves the pixels already painted and leaves just the uncovered band to repaint.
    if (dy != 0)
        m_sidebarArea->scroll(0, dy);
    else
        m_sidebarArea->update(0, rect.y(), m_sidebarArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateSidebarAreaWidth(0);
}

// The event's modifiers are not asked: the application's state is what the user holds now.
void SidebarEdit::wheelEvent(QWheelEvent* event)
{
    // Ctrl must be the only modifier held; Ctrl+Shift scrolls without zooming.
    if (QGuiApplication::keyboardModifiers() == Qt::ControlModifier) {
        changeFontSize(event->angleDelta().y() > 0 ? 1 : -1);
        // Only the wheel announces a new size; zoomIn and zoomOut store it without a signal.
        emit fontSizeChange(m_fontSize);
    }
    QPlainTextEdit::wheelEvent(event);
}

void SidebarEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    // The strip starts one pixel inside the contents and is 29 wide, so it ends where the 30-pixel
    // margin does.
    m_sidebarArea->setGeometry(contents.left() + 1, contents.top() + 1, kSidebarWidth - 1,
                               contents.height() - 2);
}

bool SidebarEdit::canInsertFromMimeData(const QMimeData* source) const
{
    if (isLocalFileData(source))
        return m_acceptLocalFiles;
    return true;
}

// Paste reaches here without asking canInsertFromMimeData, and a file from a file manager
// carries its path as text too.
void SidebarEdit::insertFromMimeData(const QMimeData* source)
{
    if (canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

void SidebarEdit::paintSidebarArea(QPaintEvent* event)
{
    QPainter painter(m_sidebarArea);
    QStyleOption option;
    option.initFrom(m_sidebarArea);
    m_sidebarArea->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_sidebarArea);

    // 27 of the strip's 29 pixels, which leaves a gap of two to the right of the numbers.
    const int numberWidth = kSidebarWidth - 3;
    const int rowHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    // contentOffset carries the scroll position and turns the block's document coordinates into
    // those of the viewport.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    // Starting at the first visible block and stopping below the damaged area keeps the cost
    // independent of the document's length. A wrapped block gets one number, beside its first row.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.drawText(0, top, numberWidth, rowHeight, Qt::AlignRight,
                             QString::number(Common::displayLength(block.text(), m_language)));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

void SidebarEdit::changeFontSize(int step)
{
    // At 30 a step up stays at 30. A stored size of 40 falls to 30 on the first step in either
    // direction.
    m_fontSize = std::clamp(m_fontSize + step, kMinFontSize, kMaxFontSize);
    applyFontSize();
    GlobalSettings::instance()->setValue(GlobalSettings::DialogEditFontSize,
                                         QString::number(m_fontSize));
}

void SidebarEdit::applyFontSize()
{
    setStyleSheet(QStringLiteral("QPlainTextEdit{font-size:%1px;}").arg(m_fontSize));
}
