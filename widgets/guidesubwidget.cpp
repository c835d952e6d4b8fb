#include "widgets/guidesubwidget.h"

#include "ui_guidesubwidget.h"

#include "core/common_files.h"

#include <QDebug>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace {

// The description paragraph's line height in pixels.
constexpr int kDescribeLineHeight = 20;

// The picture's height for a width, at 16:9.
int pictureHeight(int width)
{
    return width * 225 / 400;
}

QString describeParagraph(const QString& html)
{
    return QStringLiteral("<p style='line-height:%1px; width:100%;'>").arg(kDescribeLineHeight)
           + html + QStringLiteral("</p>");
}

// How many lines one line of the description wraps into, laid out as the label lays it out.
int wrappedLineCount(const QString& html, const QFont& font, int width)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(describeParagraph(html));
    document.setTextWidth(width);
    document.size(); // lays the whole document out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// The anchors that end a description line, and its text before them.
struct DescribeLine {
    QString text;
    QString anchors;
};

DescribeLine splitDescribeLine(const QString& html)
{
    const int anchor = html.indexOf(QLatin1String("<a "));
    if (anchor < 0)
        return {QTextDocumentFragment::fromHtml(html).toPlainText(), QString()};
    return {QTextDocumentFragment::fromHtml(html.left(anchor)).toPlainText(), html.mid(anchor)};
}

// The line's text cut after its last whole word that leaves room, within `lines` lines, for an
// ellipsis and the anchors that end the line.
QString elidedDescribeLine(const QString& html, int lines, const QFont& font, int width)
{
    const DescribeLine line = splitDescribeLine(html);
    const QStringList words = line.text.split(QLatin1Char(' '));
    const auto shortened = [&](int kept) {
        return words.mid(0, kept).join(QLatin1Char(' ')).toHtmlEscaped() + QChar(0x2026)
               + line.anchors;
    };
    int low = 0;
    int high = words.size();
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (wrappedLineCount(shortened(middle), font, width) <= lines)
            low = middle;
        else
            high = middle - 1;
    }
    return shortened(low);
}

// The lines of the panel each description line gets: one each while they last, those with
// anchors first, then more in text order up to what each needs.
QVector<int> shareDescribeLines(const QVector<int>& needed, const QVector<bool>& anchored,
                                int available)
{
    QVector<int> given(needed.size(), 0);
    for (const bool withAnchors : {true, false}) {
        for (int index = 0; index < needed.size() && available > 0; ++index) {
            if (anchored.at(index) == withAnchors) {
                given[index] = 1;
                --available;
            }
        }
    }
    for (int index = 0; index < needed.size(); ++index) {
        if (given.at(index) == 0)
            continue;
        const int more = std::min(needed.at(index) - given.at(index), available);
        given[index] += more;
        available -= more;
    }
    return given;
}

} // namespace

GuideSubWidget::GuideSubWidget(QWidget* parent) : QWidget(parent), ui(new Ui::GuideSubWidget)
{
    qRegisterMetaType<GuideSubLinkType>();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/guide_sub.qss")));
    ui->setupUi(this);
    ui->link1Button->hide();
    ui->link2Button->hide();
    ui->frame_2->hide();
    // The link is read at click time, so a later setImage counts.
    connect(ui->imgLabel, &ClickableLabel::clicked, this, [this] { emit openLink(m_mainLink); });
    connect(ui->titleLabel, &ClickableLabel::clicked, this, [this] { emit openLink(m_mainLink); });
    connect(ui->describeLabel, &QLabel::linkActivated, this, &GuideSubWidget::openAnchor);
    ui->describeLabel->installEventFilter(this);
}

GuideSubWidget::~GuideSubWidget()
{
    delete ui;
}

void GuideSubWidget::setImage(const QString& imagePath, const QString& gifFileName,
                              GuideSubLinkType link)
{
    ui->imgLabel->setImage(imagePath);
    ui->imgLabel->setGif(gifFileName);
    m_mainLink = link;
}

void GuideSubWidget::setTitle(const QString& text)
{
    ui->titleLabel->setText(text);
}

void GuideSubWidget::setDescribe(const QString& richText)
{
    m_describe = richText;
    // Rich text would fold a plain line break into a space.
    QString text = richText;
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    ui->describeLabel->setText(describeParagraph(text));
    // A hidden label has no size of its own yet; its first resize fits the text.
    if (ui->describeLabel->isVisible())
        fitDescribe();
}

void GuideSubWidget::setLink1(const QString& text, GuideSubLinkType link)
{
    ui->link1Button->setText(text + QStringLiteral(">>"));
    m_link1 = link;
    ui->link1Button->setVisible(link != GuideNone);
    updateLinkRow();
}

void GuideSubWidget::setLink2(const QString& text, GuideSubLinkType link)
{
    ui->link2Button->setText(text + QStringLiteral(">>"));
    m_link2 = link;
    ui->link2Button->setVisible(link != GuideNone);
    updateLinkRow();
}

int GuideSubWidget::minimumCardWidth() const
{
    return ui->frame->minimumWidth();
}

int GuideSubWidget::cardHeightForWidth(int width) const
{
    return ui->frame->minimumHeight() + pictureHeight(width);
}

// The picture fills the width at 16:9 and the panel takes the rest.
void GuideSubWidget::resizeEvent(QResizeEvent* /*event*/)
{
    const int picture = pictureHeight(width());
    ui->imgLabel->setGeometry(0, 0, width(), picture);
    ui->frame->setGeometry(0, picture, width(), height() - picture);
}

bool GuideSubWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->describeLabel && event->type() == QEvent::Resize)
        fitDescribe();
    return QWidget::eventFilter(watched, event);
}

void GuideSubWidget::on_link1Button_clicked()
{
    emit openLink(m_link1);
}

void GuideSubWidget::on_link2Button_clicked()
{
    emit openLink(m_link2);
}

// "#21" opens 21; anything after the "#" that is no number opens 0.
void GuideSubWidget::openAnchor(const QString& anchor)
{
    qDebug() << "GuideSubWidget anchor" << anchor;
    emit openLink(GuideSubLinkType(anchor.mid(1).toInt(nullptr, 10)));
}

// Each line of the description shows its anchors: a description longer than the panel gives
// every line a share of the panel's whole lines and cuts the text of the lines that need more,
// so nothing runs under the link row and no "View all" is lost.
void GuideSubWidget::fitDescribe()
{
    if (m_describe.isEmpty())
        return;
    QLabel* describe = ui->describeLabel;
    const QRect room = describe->contentsRect();
    const QFont font = describe->font();
    const QStringList lines = m_describe.split(QLatin1Char('\n'));
    QVector<int> needed;
    QVector<bool> anchored;
    for (const QString& line : lines) {
        needed << wrappedLineCount(line, font, room.width());
        anchored << line.contains(QLatin1String("<a "));
    }
    const int available = room.height() / kDescribeLineHeight;
    if (std::accumulate(needed.begin(), needed.end(), 0) <= available) {
        describe->setText(describeParagraph(lines.join(QLatin1String("<br>"))));
        return;
    }
    const QVector<int> given = shareDescribeLines(needed, anchored, available);
    int lastShown = -1;
    for (int index = 0; index < given.size(); ++index) {
        if (given.at(index) > 0)
            lastShown = index;
    }
    QStringList shown;
    for (int index = 0; index <= lastShown; ++index) {
        if (given.at(index) == 0)
            continue;
        // The last line shown ends in an ellipsis when lines after it are left out.
        const bool whole = given.at(index) >= needed.at(index)
                           && (index < lastShown || lastShown == lines.size() - 1);
        shown << (whole ? lines.at(index)
                        : elidedDescribeLine(lines.at(index), given.at(index), font, room.width()));
    }
    describe->setText(describeParagraph(shown.join(QLatin1String("<br>"))));
}

void GuideSubWidget::updateLinkRow()
{
    ui->frame_2->setVisible(m_link1 != GuideNone || m_link2 != GuideNone);
}
