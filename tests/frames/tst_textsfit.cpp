// Every landed page and dialog, built with the application's style sheet and shown, keeps the
// texts of its labels, buttons and menus whole: no label or button is narrower than its own
// text (beside its icon and menu arrow), no word-wrapped label is lower than its wrapped text,
// and no menu is held narrower than its entries. Each section of a stacked widget is walked in
// turn.

#include "tests/support/windowwalker.h"
#include "widgets/elidedlabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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

void collectCuts(const QWidget* top, QStringList* cuts)
{
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(top) || child->window() != top->window())
            continue;
        QString cut;
        if (auto* label = qobject_cast<const QLabel*>(child)) {
            cut = labelCut(label);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(child)) {
            cut = buttonCut(button);
            if (QMenu* menu = buttonMenu(button))
                collectMenuCuts(menu, cuts);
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

// The speed box keeps the Part's 45 x 22: its padding and arrow leave room for every speed.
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
    TestTextsFit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textsfit.moc"
