#include "widgets/guidesubwidget.h"

#include "ui_guidesubwidget.h"

#include "core/common_files.h"

#include <QDebug>
#include <QEvent>

namespace {

// The description paragraph's line height in pixels, the step a long description is cut at.
constexpr int kDescribeLineHeight = 20;

// The picture's height for a width, at 16:9.
int pictureHeight(int width)
{
    return width * 225 / 400;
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
    QString text = richText;
    // Rich text would fold a plain line break into a space.
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    ui->describeLabel->setText(
        QStringLiteral("<p style='line-height:%1px; width:100%;'>").arg(kDescribeLineHeight) + text
        + QStringLiteral("</p>"));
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
        showWholeDescribeLines();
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

// A description longer than the panel is cut after its last whole line, so no half-shown line
// runs into the link row.
void GuideSubWidget::showWholeDescribeLines()
{
    QLabel* describe = ui->describeLabel;
    const int shownHeight = describe->height() - describe->height() % kDescribeLineHeight;
    if (shownHeight > 0)
        describe->setMask(QRect(0, 0, describe->width(), shownHeight));
    else
        describe->clearMask();
}

void GuideSubWidget::updateLinkRow()
{
    ui->frame_2->setVisible(m_link1 != GuideNone || m_link2 != GuideNone);
}
