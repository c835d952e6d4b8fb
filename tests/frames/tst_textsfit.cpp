// Every landed page and dialog, built with the application's style sheet and shown in the
// English wording a user reads, keeps the texts of its labels, buttons, boxes and menus whole:
// no label or button is narrower than its own text (beside its icon and menu arrow), none lies
// past the edge of its parent, no word-wrapped label is lower than its wrapped text, no closed
// box is narrower than its current text, no hint of an empty box and no column title is cut,
// and no menu is held narrower than its entries. Each section of a stacked widget is walked in
// turn.

#include "app/startup.h"
#include "tests/support/windowwalker.h"
#include "widgets/elidedlabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Long rich texts are cut short: the test's message has a length limit.
QString describe(const QWidget* widget, const QString& text)
{
    const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), shown);
}

// A label paints its text in its contents rectangle; a wrapped one needs the height its
// text takes at its width, and at least the width of its longest word.
QString labelCut(const QLabel* label)
{
    if (label->text().isEmpty() || qobject_cast<const ElidedLabel*>(label))
        return {};
    const QSize need = label->wordWrap() ? QSize(label->minimumSizeHint().width(),
                                                 label->heightForWidth(label->width()))
                                         : QSize(label->sizeHint().width(), 0);
    if (need.width() <= label->width() && need.height() <= label->height())
        return {};
    return describe(label, label->text())
        + QStringLiteral(" needs %1 x %2, has %3 x %4")
              .arg(need.width())
              .arg(need.height())
              .arg(label->width())
              .arg(label->height());
}

QStyleOptionButton buttonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    return option;
}

// A tool button's text shares its box with its icon (beside it) and its menu arrow.
int toolButtonTextRoom(const QToolButton* tool)
{
    QStyleOptionToolButton option;
    option.initFrom(tool);
    option.subControls = QStyle::SC_ToolButton;
    option.features = QStyleOptionToolButton::None;
    if (tool->menu() && tool->popupMode() == QToolButton::MenuButtonPopup) {
        option.subControls |= QStyle::SC_ToolButtonMenu;
        option.features |= QStyleOptionToolButton::MenuButtonPopup;
    } else if (tool->menu() && tool->popupMode() == QToolButton::InstantPopup) {
        option.features |= QStyleOptionToolButton::HasMenu;
    }
    QStyle* style = tool->style();
    int room = style->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, tool)
                   .width();
    if (option.features & QStyleOptionToolButton::HasMenu)
        room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, tool);
    if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
        room -= tool->iconSize().width() + 4;
    return room;
}

// The room the style leaves a button's text: inside its box, beside its icon and indicators.
int buttonTextRoom(const QAbstractButton* button)
{
    const QStyleOptionButton option = buttonOption(button);
    QStyle* style = button->style();
    int room = 0;
    if (qobject_cast<const QCheckBox*>(button))
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    else if (qobject_cast<const QRadioButton*>(button))
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    else if (qobject_cast<const QPushButton*>(button)) {
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        // A styled button's arrow stands inside its contents, and its label keeps clear of
        // the arrow's width once more.
        if (option.features & QStyleOptionButton::HasMenu)
            room -= 2 * style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    } else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        room = toolButtonTextRoom(tool);
    } else {
        room = button->contentsRect().width();
    }
    if (!option.icon.isNull() && !qobject_cast<const QToolButton*>(button))
        room -= option.iconSize.width() + 4;
    return room;
}

QString buttonCut(const QAbstractButton* button)
{
    auto* tool = qobject_cast<const QToolButton*>(button);
    if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return {};
    const int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    const int room = buttonTextRoom(button);
    if (need <= room)
        return {};
    return describe(button, button->text())
        + QStringLiteral(" needs %1 for its text, has %2 of %3 x %4")
              .arg(need)
              .arg(room)
              .arg(button->width())
              .arg(button->height());
}

// A closed box shows its current text in its edit field, beside the arrow.
QString comboCut(const QComboBox* combo)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.subControls = QStyle::SC_All;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    int room = combo->style()
                   ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                   .width();
    if (!option.currentIcon.isNull())
        room -= combo->iconSize().width() + 4;
    const int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
    if (need <= room)
        return {};
    return describe(combo, combo->currentText())
        + QStringLiteral(" needs %1 for its text, has %2 of %3 x %4")
              .arg(need)
              .arg(room)
              .arg(combo->width())
              .arg(combo->height());
}

// A menu opens as wide as its widest entry unless a width holds it narrower.
QString menuCut(QMenu* menu)
{
    menu->ensurePolished();
    const int need = menu->sizeHint().width();
    if (need <= menu->maximumWidth())
        return {};
    return describe(menu, menu->title())
        + QStringLiteral(" needs %1 for its entries, is held at %2").arg(need).arg(menu->maximumWidth());
}

void collectMenuCuts(QMenu* menu, QStringList* cuts)
{
    const QString cut = menuCut(menu);
    if (!cut.isEmpty() && !cuts->contains(cut))
        cuts->append(cut);
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->isVisible())
            collectMenuCuts(action->menu(), cuts);
    }
}

QMenu* buttonMenu(const QAbstractButton* button)
{
    if (auto* push = qobject_cast<const QPushButton*>(button))
        return push->menu();
    if (auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu();
    return nullptr;
}

// Scrolled contents are whole: the user scrolls to them.
bool insideScrolledArea(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (area && area->viewport() == up)
            return true;
    }
    return false;
}

// What the widget's parents, up to the window, leave of it on screen.
QSize shownSize(const QWidget* widget, const QWidget* top)
{
    QRect shown(widget->mapTo(top, QPoint()), widget->size());
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        shown &= QRect(up->mapTo(top, QPoint()), up->size());
        if (up == top)
            break;
    }
    return shown.size();
}

// A layout held smaller than it needs places its widgets past the edge of their parent or of
// the window, which cuts them though each is as large as its text.
QString edgeCut(const QWidget* widget, const QWidget* top, const QString& text, QSize need)
{
    if (text.isEmpty() || insideScrolledArea(widget))
        return {};
    const QSize shown = shownSize(widget, top);
    if (shown.width() >= need.width() && shown.height() >= need.height())
        return {};
    return describe(widget, text)
        + QStringLiteral(" shows %1 x %2 of %3 x %4 past its parent's edge")
              .arg(shown.width())
              .arg(shown.height())
              .arg(widget->width())
              .arg(widget->height());
}

QString labelEdgeCut(const QLabel* label, const QWidget* top)
{
    const int textWidth = label->wordWrap() ? label->minimumSizeHint().width()
                                            : label->sizeHint().width();
    const QSize need(std::min(label->width(), textWidth),
                     std::min(label->height(), label->fontMetrics().height()));
    return edgeCut(label, top, label->text(), need);
}

// A line edit's hint shows whole while the box is empty: the box's own size hint is the room of
// 17 "x" beside the frame, padding and margins.
QString placeholderCut(const QLineEdit* edit)
{
    if (edit->placeholderText().isEmpty() || !edit->text().isEmpty())
        return {};
    const QFontMetrics metrics = edit->fontMetrics();
    const int around = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    const int need = metrics.horizontalAdvance(edit->placeholderText()) + around;
    if (need <= edit->width())
        return {};
    return describe(edit, edit->placeholderText())
        + QStringLiteral(" needs %1 for its hint, has %2").arg(need).arg(edit->width());
}

// A column title shows whole in its section, inside the header's margins.
void collectHeaderCuts(const QHeaderView* header, QStringList* cuts)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
        if (title.isEmpty() || header->isSectionHidden(section))
            continue;
        const int need = header->fontMetrics().horizontalAdvance(title) + margins;
        if (need > header->sectionSize(section))
            cuts->append(describe(header, title) + QStringLiteral(" needs %1, its column has %2")
                                                      .arg(need)
                                                      .arg(header->sectionSize(section)));
    }
}

void collectCuts(const QWidget* top, QStringList* cuts)
{
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(top) || child->window() != top->window())
            continue;
        QString cut;
        if (auto* label = qobject_cast<const QLabel*>(child)) {
            cut = labelCut(label);
            if (cut.isEmpty() && !qobject_cast<const ElidedLabel*>(label))
                cut = labelEdgeCut(label, top);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(child)) {
            cut = buttonCut(button);
            if (cut.isEmpty())
                cut = edgeCut(button, top, button->text(), button->size());
            if (QMenu* menu = buttonMenu(button))
                collectMenuCuts(menu, cuts);
        } else if (auto* combo = qobject_cast<const QComboBox*>(child)) {
            cut = comboCut(combo);
        } else if (auto* edit = qobject_cast<const QLineEdit*>(child)) {
            cut = placeholderCut(edit);
        } else if (auto* header = qobject_cast<const QHeaderView*>(child)) {
            collectHeaderCuts(header, cuts);
        }
        if (!cut.isEmpty() && !cuts->contains(cut))
            cuts->append(cut);
    }
    for (QMenu* menu : top->findChildren<QMenu*>())
        collectMenuCuts(menu, cuts);
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFit_data();
    void textsFit();
    void speedCombosShowEveryItem_data();
    void speedCombosShowEveryItem();
};

void TestTextsFit::initTestCase()
{
    if (!prepareWindowWalk())
        QSKIP("The texts are measured with the fonts of an X server (run under xvfb-run).");
}

void TestTextsFit::textsFit_data()
{
    addWalkedWindowRows();
}

void TestTextsFit::textsFit()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window(walkedWindows().at(index).make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QStringList cuts;
    walkSections(window.get(), [&] { collectCuts(window.get(), &cuts); });
    for (const QString& cut : cuts)
        qWarning().noquote() << cut;
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cuts.size())));
}

void TestTextsFit::speedCombosShowEveryItem_data()
{
    QTest::addColumn<int>("index");
    for (const char* name : {"ListenRecordDialog", "VideoPlayerWrapWidget"}) {
        for (int index = 0; index < walkedWindows().size(); ++index) {
            if (qstrcmp(walkedWindows().at(index).name, name) == 0)
                QTest::newRow(name) << index;
        }
    }
}

// The speed box keeps its fixed 45 x 22: its padding and arrow leave room for every speed.
void TestTextsFit::speedCombosShowEveryItem()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window(walkedWindows().at(index).make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* combo = window->findChild<QComboBox*>(QStringLiteral("speedComboBox"));
    QVERIFY(combo);
    QCOMPARE(combo->size(), QSize(45, 22));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.subControls = QStyle::SC_All;
    option.frame = combo->hasFrame();
    const int room = combo->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, combo)
                         .width();
    for (int item = 0; item < combo->count(); ++item) {
        const int need = combo->fontMetrics().horizontalAdvance(combo->itemText(item));
        QVERIFY2(need <= room, qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                                              .arg(combo->itemText(item))
                                              .arg(need)
                                              .arg(room)));
    }
}

int main(int argc, char** argv)
{
    // The program's fonts are those of the X server's platform theme; the offscreen platform
    // would measure with another default font.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The English translation turns keys and patterns into words, some of them longer.
    StartUp::installTranslations(&app);
    TestTextsFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textsfit.moc"
