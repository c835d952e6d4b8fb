// Every landed page and dialog, built with the application's style sheet and shown, keeps the
// texts of its labels and buttons whole: no label or button is narrower than its own text, and
// no word-wrapped label is lower than its wrapped text. Each section of a stacked widget is
// walked in turn.

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/assshowvtohdialog.h"
#include "Frames/asseditor/assstylemanagerdialog.h"
#include "Frames/ocr/exportgraphicdialog.h"
#include "Frames/linedialogs/ccoptiondialog.h"
#include "Frames/linedialogs/chineseconversiondialog.h"
#include "Frames/linedialogs/extendtimedialog.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "Frames/linedialogs/generateblankvideoprogressdialog.h"
#include "Frames/linedialogs/inputtemplatenamedialog.h"
#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/listenrecorddialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "Frames/linedialogs/lookupworddialog.h"
#include "Frames/linedialogs/mixoptiondialog.h"
#include "Frames/linedialogs/mixsubtitletexteditdialog.h"
#include "Frames/linedialogs/newprojectdialog.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "Frames/linedialogs/playercontroldialog.h"
#include "Frames/linedialogs/postilmanagerdialog.h"
#include "Frames/linedialogs/prependappenddialog.h"
#include "Frames/linedialogs/punctfiltersettingdialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "Frames/linedialogs/srtstyleeditdialog.h"
#include "Frames/linedialogs/tagcreatedialog.h"
#include "Frames/linedialogs/tageditdialog.h"
#include "Frames/linedialogs/tagfilterappliedrangedialog.h"
#include "Frames/linedialogs/tagfilterdialog.h"
#include "Frames/linedialogs/tagmanagerdialog.h"
#include "Frames/linedialogs/tagmodedialog.h"
#include "Frames/linedialogs/togglecasedialog.h"
#include "Frames/start/messagedialog.h"
#include "Frames/start/settingpage.h"
#include "Frames/start/shortcutkeynotifydialog.h"
#include "Frames/start/startpagewidget.h"
#include "Frames/start/webdataclearoptiondialog.h"
#include "Frames/videoplayerwrapwidget.h"
#include "app/mainwindow.h"
#include "ass/assstyleeditdialog.h"
#include "ass/newstyletemplatedialog.h"
#include "ass/stylepreviewdialog.h"
#include "core/common_files.h"
#include "core/globalsettings.h"
#include "tests/support/mainwindowtesting.h"
#include "widgets/common_dialogs.h"
#include "widgets/commonfindreplacedialog.h"
#include "widgets/customprogressdialog.h"
#include "widgets/dialogeditpopupwindow.h"
#include "widgets/elidedlabel.h"
#include "widgets/languagesupportdialog.h"
#include "widgets/wordshighlightdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Window {
    const char* name;
    std::function<QWidget*()> make;
};

SubCtx::SubtitleData assFile()
{
    SubCtx::SubtitleData file;
    file.subType = 1;
    file.scriptInfo.insert(QStringLiteral("PlayResX"), 1920);
    file.scriptInfo.insert(QStringLiteral("PlayResY"), 1080);
    file.styles = {AssStyleManagerDialog::defaultStyle()};
    return file;
}

const QList<Window>& windows()
{
    static const QList<Window> all = {
        {"MainWindow", [] { return new MainWindow; }},
        {"SettingPage", [] { return new SettingPage; }},
        {"StartPageWidget", [] { return new StartPageWidget; }},
        {"MessageDialog", [] { return new MessageDialog(QStringLiteral("Notice"), QStringLiteral("Text")); }},
        {"ShortcutKeyNotifyDialog", [] { return new ShortcutKeyNotifyDialog; }},
        {"WebDataClearOptionDialog", [] { return new WebDataClearOptionDialog; }},
        {"CCOptionDialog", [] { return new CCOptionDialog; }},
        {"ChineseConversionDialog", [] { return new ChineseConversionDialog; }},
        {"ExtendTimeDialog", [] { return new ExtendTimeDialog(0); }},
        {"FindReplaceDialog", [] { return new FindReplaceDialog; }},
        {"GenerateBlankVideoProgressDialog", [] { return new GenerateBlankVideoProgressDialog(nullptr); }},
        {"InputTemplateNameDialog", [] { return new InputTemplateNameDialog(QString()); }},
        {"InsertMultiLinesDialog", [] { return new InsertMultiLinesDialog; }},
        {"JumpTimeDialog", [] { return new JumpTimeDialog; }},
        {"ListenRecordDialog", [] { return new ListenRecordDialog; }},
        {"LocateLineDialog", [] { return new LocateLineDialog; }},
        {"LookupWordDialog", [] { return new LookupWordDialog; }},
        {"MixOptionDialog", [] { return new MixOptionDialog; }},
        {"MixSubtitleTextEditDialog", [] { return new MixSubtitleTextEditDialog; }},
        {"NewProjectDialog 0", [] { return new NewProjectDialog(0); }},
        {"NewProjectDialog 1", [] { return new NewProjectDialog(1); }},
        {"NewProjectDialog 2", [] { return new NewProjectDialog(2); }},
        {"OffsetTimeDialog", [] { return new OffsetTimeDialog(0); }},
        {"PlayerControlDialog", [] { return new PlayerControlDialog; }},
        {"PostilManagerDialog", [] { return new PostilManagerDialog(1, false); }},
        {"PrependAppendDialog", [] { return new PrependAppendDialog; }},
        {"PunctFilterSettingDialog", [] { return new PunctFilterSettingDialog; }},
        {"SplitSubtitleDialog", [] { return new SplitSubtitleDialog; }},
        {"SrtStyleEditDialog", [] { return new SrtStyleEditDialog({}); }},
        {"TagCreateDialog", [] {
             return new TagCreateDialog(QString(), Qt::red, {QStringLiteral("Tag")},
                                        {QStringLiteral("Tag")});
         }},
        {"TagEditDialog", [] { return new TagEditDialog(QStringLiteral("Tag"), Qt::red, {}); }},
        {"TagFilterAppliedRangeDialog", [] { return new TagFilterAppliedRangeDialog; }},
        {"TagFilterDialog", [] { return new TagFilterDialog(true); }},
        {"TagManagerDialog", [] { return new TagManagerDialog(nullptr); }},
        {"TagModeDialog", [] { return new TagModeDialog; }},
        {"ToggleCaseDialog", [] { return new ToggleCaseDialog; }},
        {"AssStyleManagerDialog", [] { return new AssStyleManagerDialog(assFile()); }},
        {"AssMaskEditDialog", [] { return new AssMaskEditDialog; }},
        {"AssShowVToHDialog", [] {
             // With a translation language, so both labels show.
             TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
             const int kept = languages.translationLanguage;
             languages.translationLanguage = 1;
             auto* dialog = new AssShowVToHDialog;
             languages.translationLanguage = kept;
             return dialog;
         }},
        {"AssStyleEditDialog", [] {
             return new AssStyleEditDialog(AssStyleManagerDialog::defaultStyle(), QSize(1920, 1080),
                                           {}, true);
         }},
        {"NewStyleTemplateDialog", [] { return new NewStyleTemplateDialog({}); }},
        {"StylePreviewDialog", [] { return new StylePreviewDialog(nullptr, true); }},
        {"ExportGraphicDialog", [] { return new ExportGraphicDialog; }},
        {"VideoPlayerWrapWidget", [] { return new VideoPlayerWrapWidget; }},
        {"CommonFindReplaceDialog", [] { return new CommonFindReplaceDialog; }},
        {"CustomProgressDialog", [] { return new CustomProgressDialog(QStringLiteral("Loading, please wait")); }},
        {"DialogEditPopupWindow", [] { return new DialogEditPopupWindow; }},
        {"LanguageSupportDialog", [] { return new LanguageSupportDialog(GuideSubLinkType(19)); }},
        {"WordsHighlightDialog", [] { return new WordsHighlightDialog; }},
    };
    return all;
}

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
        if (option.features & QStyleOptionButton::HasMenu)
            room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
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

void collectCuts(const QWidget* top, QStringList* cuts)
{
    for (const QWidget* child : top->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(top) || child->window() != top->window())
            continue;
        QString cut;
        if (auto* label = qobject_cast<const QLabel*>(child))
            cut = labelCut(label);
        else if (auto* button = qobject_cast<const QAbstractButton*>(child))
            cut = buttonCut(button);
        if (!cut.isEmpty() && !cuts->contains(cut))
            cuts->append(cut);
    }
}

// Lets every layout settle after a section changes.
void settle(QWidget* top)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (QLayout* layout : top->findChildren<QLayout*>())
        layout->activate();
    QCoreApplication::processEvents();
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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("The texts are measured with the fonts of an X server (run under xvfb-run).");
    pointWebPagesAtClosedPort();
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    Common::setDialogHandler([](QDialog*) { return 0; });
}

void TestTextsFit::textsFit_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < windows().size(); ++index)
        QTest::newRow(windows().at(index).name) << index;
}

void TestTextsFit::textsFit()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window(windows().at(index).make());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    settle(window.get());

    QStringList cuts;
    collectCuts(window.get(), &cuts);
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        if (!stack->isVisibleTo(window.get()))
            continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            stack->setCurrentIndex(page);
            settle(window.get());
            collectCuts(window.get(), &cuts);
        }
        stack->setCurrentIndex(shown);
    }
    for (const QString& cut : cuts)
        qWarning().noquote() << cut;
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cuts.size())));
}

void TestTextsFit::speedCombosShowEveryItem_data()
{
    QTest::addColumn<int>("index");
    for (const char* name : {"ListenRecordDialog", "VideoPlayerWrapWidget"}) {
        for (int index = 0; index < windows().size(); ++index) {
            if (qstrcmp(windows().at(index).name, name) == 0)
                QTest::newRow(name) << index;
        }
    }
}

// The speed box keeps the Part's 45 x 22: its padding and arrow leave room for every speed.
void TestTextsFit::speedCombosShowEveryItem()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window(windows().at(index).make());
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
