// The import dialog in the modes of its callers, its preview and language choice, the project
// path of OK, and a subtitle file opened through the project manager's default host.

#include "Frames/defaultprojectmanagehost.h"
#include "Frames/filetools/importfiledialog.h"
#include "ass/styletemplatecombobox.h"
#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "formats/ebu3264parser.h"
#include "formats/encoding.h"
#include "formats/srtparser.h"
#include "formats/zvuparser.h"
#include "project/projectmanage.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"

#include "../support/memorysubtitlemodel.h"
#include "tests/support/namedchild.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

using GS = GlobalSettings;
// Has to equal the suffix the dialog puts after a shortened preview; two tests measure previews
// against it.
const QString kOmitted = QStringLiteral("(omitted...)");

// Paired by index with kChinese, so both lists must keep the same length. The expected ids in the
// rows below rest on detection: these lines give language 0, the Chinese ones 16.
const QStringList kEnglish = {QStringLiteral("Where are you going tonight?"),
                              QStringLiteral("I am going to the market to buy some fish."),
                              QStringLiteral("The weather is very nice today."),
                              QStringLiteral("We should take a walk in the park."),
                              QStringLiteral("Please close the door behind you.")};
const QStringList kChinese = {QStringLiteral("你今晚要去哪里？"), QStringLiteral("我要去市场买鱼。"),
                              QStringLiteral("今天天气很好。"), QStringLiteral("我们应该去公园散步。"),
                              QStringLiteral("请随手关门。")};

// The first arg() replaces each %1 with the number, the second fills %2 and %3 in one go. For i =
// 0 the block is number 1, time 00:00:01,000 --> 00:00:01,900, then the English line above the
// Chinese one. The fixed zero before %1 in the times allows at most nine blocks.
QString bilingualSrt()
{
    QString text;
    for (int i = 0; i < kEnglish.size(); ++i)
        text += QStringLiteral("%1\n00:00:0%1,000 --> 00:00:0%1,900\n%2\n%3\n\n")
                    .arg(i + 1)
                    .arg(kEnglish.at(i), kChinese.at(i));
    return text;
}

// Gives back the path so that a test can write a file and use its name in one expression. A failed
// open or a short write yields an empty string instead.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The document the project manager reads before it opens the dialog.
SubCtx::SubtitleData readSrt(const QString& text)
{
    SubCtx::SubtitleData document;
    SrtParser().parse(text, document);
    return document;
}

SubCtx::SubtitleData linesOf(const QStringList& originals, const QStringList& translations,
                             TranslationProperty languages = {-1, -1, true, false})
{
    SubCtx::SubtitleData document;
    document.languages = languages;
    for (int i = 0; i < qMax(originals.size(), translations.size()); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.ext.original = originals.value(i);
        line.ext.translation = translations.value(i);
        document.primaryPart.dialogs << line;
    }
    return document;
}

QString preview(ImportFileDialog& dialog)
{
    return child<QPlainTextEdit>(&dialog, "contentEdit")->toPlainText();
}

// The pair as a list, original first, so that QCOMPARE can check both ids at once and print them
// on failure. A -1 in second place means that no translation language is chosen.
QList<int> languages(ImportFileDialog& dialog)
{
    const TranslationProperty pair = dialog.translationProperty();
    return {pair.originalLanguage, pair.translationLanguage};
}

void clickOk(ImportFileDialog& dialog)
{
    child<QPushButton>(&dialog, "okButton")->click();
}

} // namespace

// Lets a whole document be a column of test data, as languagesOfTheDocument_data() needs. The
// macro specialises a Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SubCtx::SubtitleData)

class TestImportFileDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before everything else, then for each test its _data function, and
    // init() and cleanup() around every single row. The _data functions may therefore use m_srt,
    // m_txt and the user data path, but run before the init() of their rows.
    void initTestCase();
    void init();
    void cleanup();
    void callerModes_data();
    void callerModes();
    void encodingChangeReadsTheFileAgain();
    void detectedSetIsPreselected_data();
    void detectedSetIsPreselected();
    void longTextShowsItsStart();
    void okBuildsTheProjectPath_data();
    void okBuildsTheProjectPath();
    void languagesOfTheDocument_data();
    void languagesOfTheDocument();
    void swapExchangesTheLanguages();
    void assInputKeepsItsStyles_data();
    void assInputKeepsItsStyles();
    void ebuInputListsNumberedBlocks();
    void binaryInputShowsWhatDecodes();
    void projectManagerMakesTheChosenProject();

private:
    // Takes the mode names used in callerModes_data(). A name that matches no branch, such as
    // "dictation", gets the dialog made from plain text.
    std::unique_ptr<ImportFileDialog> dialogFor(const QString& mode);

    // Shared by all tests and removed with the test object. Files stay there from one test to the
    // next, so a new test should pick a file name of its own.
    QTemporaryDir m_dir;
    QString m_srt;
    QString m_txt;
    // Texts of the message boxes raised since the last init(), in order. An empty list proves that
    // nothing was reported to the user.
    QStringList m_boxes;
};

void TestImportFileDialog::initTestCase()
{
    GS::instance()->init();
    // A dialog with no input file proposes this folder for the project, so it is moved into the
    // temporary directory. The expected "untitled.zvuml" paths read the same setting back.
    GS::instance()->setValue(GS::UserDataPath, m_dir.filePath(QStringLiteral("userdata")));
    m_srt = writeFile(m_dir.filePath(QStringLiteral("film.srt")), bilingualSrt().toUtf8());
    m_txt = writeFile(m_dir.filePath(QStringLiteral("notes.txt")), kEnglish.join('\n').toUtf8());
}

void TestImportFileDialog::init()
{
    m_boxes.clear();
    // The working language pair is global and influences what the dialog preselects. Some tests
    // change it, directly or by making a project, so each row has to start from the default.
    GS::instance()->translationProperty = TranslationProperty();
    // Boxes are recorded and answered at once; a real one would wait for a click and stall the
    // run.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
}

void TestImportFileDialog::cleanup()
{
    // The handlers capture the test object or locals of a test function, so they must not outlive
    // the test. This also runs when a check fails and the test returns early.
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
    Common::setDialogHandler({});
}

// Built and filled as each caller does.
std::unique_ptr<ImportFileDialog> TestImportFileDialog::dialogFor(const QString& mode)
{
    std::unique_ptr<ImportFileDialog> dialog;
    // Where the last constructor argument is true, the content comes afterwards through
    // setSubtitleData(). In the other branches the dialog takes it from the named file or from the
    // text itself.
    if (mode == QLatin1String("manager")) {
        dialog = std::make_unique<ImportFileDialog>(m_srt, false, false, false, QString(), nullptr,
                                                    0, true);
        dialog->setSubtitleData(readSrt(bilingualSrt()), bilingualSrt(), QStringLiteral("UTF-8"));
    } else if (mode == QLatin1String("image")) {
        // disc.sup is never created; only its name matters, as the source of "disc.zvuml". The
        // path in m_srt is the one that filePath() reports later.
        dialog = std::make_unique<ImportFileDialog>(m_dir.filePath(QStringLiteral("disc.sup")),
                                                    false, false, true, m_srt, nullptr, 10, true);
        dialog->setSubtitleData(readSrt(bilingualSrt()), bilingualSrt(), QString());
    } else if (mode == QLatin1String("text file")) {
        dialog = std::make_unique<ImportFileDialog>(m_txt, false, false, false, QString(), nullptr,
                                                    4);
    } else if (mode == QLatin1String("appended text")) {
        dialog = std::make_unique<ImportFileDialog>(m_txt, false, true, false, QString(), nullptr,
                                                    4);
    } else {
        // With true as second argument the first one is the text itself and not a path. There is
        // no file name to build on, hence the empty filePath() and the "untitled" project in the
        // expected values.
        dialog = std::make_unique<ImportFileDialog>(kEnglish.join('\n'), true, false, false,
                                                    QString(), nullptr, 14);
    }
    return dialog;
}

void TestImportFileDialog::callerModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("projectPath");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QList<int>>("languages");
    const QString folder = m_dir.path();
    const QString english = kEnglish.join('\n');
    // Object names of the widgets that set up a new project. They are expected as a group: shown
    // in four modes, hidden when text is appended to the open project.
    const QStringList project = {"lineEditProject", "lineEditSavePath", "fromLangCombo",
                                 "toLangCombo", "swapButton", "radioBtnAss",
                                 "comboBoxStyleTemplate", "labelOption"};
    const QStringList layouts = {"labelInput", "everyLineRadio", "timeCodeRadio"};
    QTest::newRow("subtitle file for the project manager")
        << "manager" << project + QStringList{"codecCombo"} << layouts << "New Project"
        << "UTF-8" << folder + "/film.zvuml" << m_srt << bilingualSrt() << QList<int>{0, 16};
    QTest::newRow("recognised image subtitles")
        << "image" << project << layouts + QStringList{"codecCombo", "labelTextEncodingIllustrate"}
        << "New Project" << "" << folder + "/disc.zvuml" << m_srt << bilingualSrt()
        << QList<int>{0, 16};
    QTest::newRow("text file for a new project")
        << "text file" << project + layouts + QStringList{"codecCombo"} << QStringList{}
        << "New Project" << "UTF-8" << folder + "/notes.zvuml" << m_txt << english
        << QList<int>{0, -1};
    // The project fields are hidden here, yet OK still accepts and builds a project path from the
    // name of the text file.
    QTest::newRow("text file appended to the open project")
        << "appended text" << layouts + QStringList{"codecCombo", "contentEdit"} << project
        << "open_text" << "UTF-8" << folder + "/notes.zvuml" << m_txt << english
        << QList<int>{0, -1};
    QTest::newRow("dictated text")
        << "dictation" << project << layouts << "New Project" << "UTF-8"
        << GS::instance()->value(GS::UserDataPath) + "/untitled.zvuml" << "" << english
        << QList<int>{0, -1};
}

void TestImportFileDialog::callerModes()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, title);
    QFETCH(QString, codec);
    QFETCH(QString, projectPath);
    QFETCH(QString, filePath);
    QFETCH(QString, content);
    QFETCH(QList<int>, languages);
    const std::unique_ptr<ImportFileDialog> dialog = dialogFor(mode);
    // The dialog is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the widget itself was hidden, which is what the mode decides.
    for (const QString& name : qAsConst(shown))
        QVERIFY2(!dialog->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    for (const QString& name : qAsConst(hidden))
        QVERIFY2(dialog->findChild<QWidget*>(name)->isHidden(), qPrintable(name));
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(preview(*dialog), content);
    QCOMPARE(child<QComboBox>(dialog.get(), "codecCombo")->isEnabled(), mode != "dictation");
    // The fetched variable has the name of the helper function and hides it, so the helper needs
    // the leading colons.
    QCOMPARE(::languages(*dialog), languages);

    clickOk(*dialog);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->codecName(), codec);
    QCOMPARE(dialog->projectFilePath(), QDir::toNativeSeparators(projectPath));
    QCOMPARE(dialog->filePath(), filePath);
    QCOMPARE(dialog->content(), content);
    QCOMPARE(dialog->inputLayout(), 0);
    QVERIFY(!dialog->isAssSelected());
    const TranslationProperty pair = dialog->translationProperty();
    QVERIFY(pair.translationLineFirst);
    QVERIFY(!pair.splitByPosition);
}

void TestImportFileDialog::encodingChangeReadsTheFileAgain()
{
    // A working pair unlike the file's, so that the boxes show only what is detected.
    GS::instance()->translationProperty = TranslationProperty{0, 5, true, false};
    QTextCodec* gb = QTextCodec::codecForName("GB18030");
    // The same text in another encoding. Detection has to find GB18030 first, or the Chinese lines
    // are garbled and language 16 is not recognised.
    const QString path = writeFile(m_dir.filePath("gb.srt"), gb->fromUnicode(bilingualSrt()));
    ImportFileDialog dialog(path, false, false, false, QString(), nullptr, 14);
    auto* codecs = child<QComboBox>(&dialog, "codecCombo");
    QCOMPARE(codecs->currentText(), QStringLiteral("GB18030"));
    QCOMPARE(dialog.content(), bilingualSrt());
    QCOMPARE(languages(dialog), (QList<int>{0, 16}));

    // A deliberately wrong choice. The English lines survive because ASCII letters have the same
    // bytes in both sets, while the Chinese ones turn into other characters.
    codecs->setCurrentText(QStringLiteral("WINDOWS-1252"));
    QVERIFY(!dialog.content().contains(kChinese.first()));
    QVERIFY(dialog.content().contains(kEnglish.first()));
    // With the default working pair, 16 could also come from the working translation language, as
    // in the "one language" row further down. The pair set above rules that out.
    QVERIFY(languages(dialog).at(1) != 16);

    codecs->setCurrentText(QStringLiteral("GB18030"));
    QCOMPARE(dialog.content(), bilingualSrt());
    QCOMPARE(languages(dialog), (QList<int>{0, 16}));
}

void TestImportFileDialog::detectedSetIsPreselected_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("selected");
    // Number of entries in the encoding box. It holds 15 by itself; a detected name that is not
    // among them is added, which makes 16.
    QTest::addColumn<int>("items");
    QTest::newRow("ascii is read as UTF-8") << "encoding/ascii.srt" << "UTF-8" << 15;
    QTest::newRow("name outside the list") << "encoding/shift_jis.txt" << "SHIFT_JIS" << 16;
}

void TestImportFileDialog::detectedSetIsPreselected()
{
    QFETCH(QString, file);
    QFETCH(QString, selected);
    QFETCH(int, items);
    ImportFileDialog dialog(QStringLiteral(ZORVUE_TEST_DATA_DIR "/") + file, false, false, false,
                            QString(), nullptr, 14);
    auto* codecs = child<QComboBox>(&dialog, "codecCombo");
    QCOMPARE(codecs->count(), items);
    QCOMPARE(codecs->currentText(), selected);
    QVERIFY(child<QLabel>(&dialog, "labelTextEncodingIllustrate")->text().contains(selected));
    QVERIFY(!preview(dialog).isEmpty());
}

void TestImportFileDialog::longTextShowsItsStart()
{
    // 5990 letters and 10 digits make 6000 characters, more than the 5120 the preview holds. The
    // preview must end in letters and the marker, while content() keeps the whole text, digits
    // included.
    const QString text = QString(5990, QLatin1Char('a')) + QStringLiteral("0123456789");
    ImportFileDialog dialog(text, true, false, false, QString(), nullptr, 14);
    QCOMPARE(preview(dialog), text.left(5120) + kOmitted);
    QCOMPARE(dialog.content(), text);
}

void TestImportFileDialog::okBuildsTheProjectPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path"); // empty: refused
    // Empty fields are not an error: the name falls back to "untitled" and the folder to the user
    // data path.
    QTest::newRow("both empty")
        << "" << "" << GS::instance()->value(GS::UserDataPath) + "/untitled.zvuml";
    QTest::newRow("as typed, untrimmed") << " film " << "/work/out" << "/work/out/ film .zvuml";
    // Dots are refused only when they are the whole name, as in the rows "." and ".."; inside a
    // name they are kept.
    QTest::newRow("dots inside") << "a..b" << "/work/out" << "/work/out/a..b.zvuml";
    QTest::newRow("a path") << "../elsewhere" << "/work/out" << "";
    QTest::newRow("a dot") << "." << "/work/out" << "";
    QTest::newRow("two dots") << ".." << "/work/out" << "";
    // Joined from pieces because a plain C string would end at the NUL and the row would test just
    // "a".
    QTest::newRow("a NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "/work/out"
                           << "";
}

void TestImportFileDialog::okBuildsTheProjectPath()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    ImportFileDialog dialog(QStringLiteral("text"), true, false, false, QString(), nullptr, 14);
    child<QLineEdit>(&dialog, "lineEditProject")->setText(name);
    child<QLineEdit>(&dialog, "lineEditSavePath")->setText(folder);
    clickOk(dialog);
    if (path.isEmpty()) {
        // Rejected is also the result of a QDialog that has not been closed yet, so this alone
        // does not show a refusal. The single message box and the empty project path do.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.first().contains(QStringLiteral("\"..\"")));
        QVERIFY(dialog.projectFilePath().isEmpty());
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(dialog.projectFilePath(), QDir::toNativeSeparators(path));
}

void TestImportFileDialog::languagesOfTheDocument_data()
{
    QTest::addColumn<SubCtx::SubtitleData>("document");
    QTest::addColumn<QList<int>>("languages");
    QTest::newRow("recorded pair") << linesOf(kEnglish, kChinese, {4, 0, true, false})
                                   << QList<int>{4, 0};
    // A language cannot be translated into itself, so the second 5 becomes -1.
    QTest::newRow("recorded twice the same") << linesOf(kEnglish, {}, {5, 5, true, false})
                                             << QList<int>{5, -1};
    // Neither id can be selected. The result is 0 and no translation language, unlike the "one
    // language" row, where the same lines without recorded ids get 16.
    QTest::newRow("ids the boxes lack") << linesOf(kEnglish, {}, {70001, 70002, true, false})
                                        << QList<int>{0, -1};
    QTest::newRow("detected pair") << linesOf(kEnglish, kChinese) << QList<int>{0, 16};
    // With no originals, the language found in the translations moves to the first box: 16 and
    // none, not none and 16.
    QTest::newRow("translations only") << linesOf({}, kChinese) << QList<int>{16, -1};
    // One language: the project is to be translated into the program's working language.
    QTest::newRow("one language") << linesOf(kEnglish, {}) << QList<int>{0, 16};
    // The working translation language is 16, the language of the lines themselves. Proposing it
    // would give the same language twice, so the second box stays at none.
    QTest::newRow("one language, the working translation's")
        << linesOf(kChinese, {}) << QList<int>{16, -1};
}

void TestImportFileDialog::languagesOfTheDocument()
{
    QFETCH(SubCtx::SubtitleData, document);
    QFETCH(QList<int>, languages);
    ImportFileDialog dialog(m_srt, false, false, false, QString(), nullptr, 0, true);
    // The text is bilingual in each row, whatever the document holds. The expected pairs differ
    // from row to row, so they have to follow from the document.
    dialog.setSubtitleData(document, bilingualSrt(), QStringLiteral("UTF-8"));
    QCOMPARE(::languages(dialog), languages);
}

void TestImportFileDialog::swapExchangesTheLanguages()
{
    ImportFileDialog dialog(kEnglish.join('\n'), true, false, false, QString(), nullptr, 14);
    auto* swap = child<QPushButton>(&dialog, "swapButton");
    QCOMPARE(languages(dialog), (QList<int>{0, -1}));
    swap->click();
    // Without a translation language there is nothing to exchange, since the original would be
    // left with none; the click changes nothing.
    QCOMPARE(languages(dialog), (QList<int>{0, -1}));
    auto* to = child<QComboBox>(&dialog, "toLangCombo");
    // Ids are stored as item data and need not match the position in the box, so the index is
    // looked up.
    to->setCurrentIndex(to->findData(16));
    swap->click();
    QCOMPARE(languages(dialog), (QList<int>{16, 0}));
    swap->click();
    QCOMPARE(languages(dialog), (QList<int>{0, 16}));
}

void TestImportFileDialog::assInputKeepsItsStyles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("assFirst");
    QTest::addColumn<bool>("keepItem");
    // Whether the template box becomes usable once ASS is chosen by hand. It stays disabled for
    // "styled.ass", but not for the name in capitals, although both offer the item with an empty
    // template name.
    QTest::addColumn<bool>("enabledOnAss");
    QTest::newRow("ass") << "styled.ass" << true << true << false;
    // The preselection reads the suffix in its letter case, the keep item in any case.
    QTest::newRow("ASS in capitals") << "STYLED.ASS" << false << true << true;
    QTest::newRow("srt") << "plain.srt" << false << false << true;
}

void TestImportFileDialog::assInputKeepsItsStyles()
{
    QFETCH(QString, name);
    QFETCH(bool, assFirst);
    QFETCH(bool, keepItem);
    QFETCH(bool, enabledOnAss);
    // All rows hold the same SRT text, so any difference between them comes from the file name
    // alone.
    const QString path = writeFile(m_dir.filePath(name), bilingualSrt().toUtf8());
    ImportFileDialog dialog(path, false, false, false, QString(), nullptr, 14);
    auto* ass = child<QRadioButton>(&dialog, "radioBtnAss");
    auto* templates = child<StyleTemplateComboBox>(&dialog, "comboBoxStyleTemplate");
    QCOMPARE(ass->isChecked(), assFirst);
    QVERIFY(!templates->isEnabled());
    QCOMPARE(templates->currentTemplate().isEmpty(), keepItem);
    // Leaves ASS first, so that the next click is a real change even in the row where ASS was
    // already selected.
    child<QRadioButton>(&dialog, "radioButtonSRTSubtitle")->click();
    QVERIFY(!templates->isEnabled());
    ass->click();
    QCOMPARE(templates->isEnabled(), enabledOnAss);
    clickOk(dialog);
    QVERIFY(dialog.isAssSelected());
    QCOMPARE(dialog.styleTemplateName(), templates->currentTemplate());
}

void TestImportFileDialog::ebuInputListsNumberedBlocks()
{
    SubCtx::SubtitleData written = linesOf({QStringLiteral("Hello"), QStringLiteral("World")}, {});
    // Two full seconds per line, because the format counts time in frames and whole seconds come
    // back exactly. The lines overlap: 0 to 2 and 1 to 3 seconds.
    for (SubCtx::SubtitleDialog& line : written.primaryPart.dialogs)
        line.end = line.start + 2000;
    QByteArray bytes;
    Ebu3264Parser().write(written, bytes, 0);
    const QString path = writeFile(m_dir.filePath("broadcast.stl"), bytes);
    ImportFileDialog dialog(path, false, false, false, QString(), nullptr, 12, true);
    SubCtx::SubtitleData read;
    read.languages = {4, 0, true, false};
    // The document has languages but no lines, and the text is empty. The preview can therefore
    // come only from the bytes of the file, and the pair 4 and 0 only from the document.
    dialog.setSubtitleData(read, QString(), QString());
    QCOMPARE(preview(dialog).replace(QLatin1Char('\r'), QString()),
             QStringLiteral("1\n00:00:00,000 --> 00:00:02,000\nHello\n\n"
                            "2\n00:00:01,000 --> 00:00:03,000\nWorld\n\n"));
    for (const char* name : {"label", "codecCombo", "labelTextEncodingIllustrate"})
        QVERIFY2(child<QWidget>(&dialog, name)->isHidden(), name);
    QCOMPARE(languages(dialog), (QList<int>{4, 0}));
}

void TestImportFileDialog::binaryInputShowsWhatDecodes()
{
    QByteArray bytes = bilingualSrt().toUtf8();
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(11);
    for (int i = 0; i < 30000; ++i)
        bytes.append(char(random.bounded(256)));
    const QString path = writeFile(m_dir.filePath("damaged.srt"), bytes);
    ImportFileDialog dialog(path, false, false, false, QString(), nullptr, 14);
    auto* codecs = child<QComboBox>(&dialog, "codecCombo");
    // Every offered encoding must show something for damaged input and keep to the length limit,
    // marker included. The message names the encoding that fails.
    for (int i = 0; i < codecs->count(); ++i) {
        codecs->setCurrentIndex(i);
        QVERIFY2(!preview(dialog).isEmpty(), qPrintable(codecs->currentText()));
        QVERIFY(preview(dialog).size() <= 5120 + kOmitted.size());
    }
    // The loop ends on the last entry, so UTF-8 is chosen again. The valid text at the start must
    // come through whole despite the random bytes behind it.
    codecs->setCurrentText(QStringLiteral("UTF-8"));
    QVERIFY(dialog.content().startsWith(bilingualSrt()));
}

void TestImportFileDialog::projectManagerMakesTheChosenProject()
{
    const QString folder = m_dir.filePath(QStringLiteral("projects"));
    QVERIFY(QDir().mkpath(folder));
    int shown = 0;
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* import = qobject_cast<ImportFileDialog*>(dialog);
        // The handler receives every dialog the manager opens; others are answered with 0 and not
        // counted.
        if (!import)
            return 0;
        ++shown;
        child<QLineEdit>(import, "lineEditProject")->setText(QStringLiteral("made"));
        child<QLineEdit>(import, "lineEditSavePath")->setText(folder);
        auto* from = child<QComboBox>(import, "fromLangCombo");
        // 4 and 0 differ from the 0 and 16 detected in this file, so finding them in the saved
        // project proves that the choice in the boxes was used.
        from->setCurrentIndex(from->findData(4));
        auto* to = child<QComboBox>(import, "toLangCombo");
        to->setCurrentIndex(to->findData(0));
        child<QRadioButton>(import, "radioBtnAss")->click();
        clickOk(*import);
        return import->result();
    });
    // The save dialog is taken with the path it proposes.
    Common::setFileChooserHandler(
        [](const Common::FileChooserRequest& request) { return QStringList{request.directory}; });
    ProjectData data;
    MemoryModel model;
    QString current;
    QString video;
    // Declared before the manager, which holds its address, so that it is destroyed after it. The
    // same goes for the data, the model and the two strings.
    DefaultProjectManageHost host;
    ProjectManage manager(&data, &model, &current, &video, nullptr, false, 2, &host);
    QVERIFY(manager.openProject(m_srt, false));

    const QString project = QDir(folder).filePath(QStringLiteral("made.zvuml"));
    QCOMPARE(shown, 1);
    QCOMPARE(current, project);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('|')));
    QString text;
    // Read back from disk and parsed anew, so the checks below cover what was written and not what
    // the manager holds in memory.
    QVERIFY(Encoding::readFile(project, "UTF-8", text));
    SubCtx::SubtitleData written;
    ZvuParser().parse(text, written);
    QCOMPARE(written.languages.originalLanguage, 4);
    QCOMPARE(written.languages.translationLanguage, 0);
    QCOMPARE(written.subType, 1);
    QCOMPARE(written.primaryPart.dialogs.size(), kEnglish.size());
    // Making a project also changes the global working pair, one reason why init() resets it.
    QCOMPARE(GS::instance()->translationProperty.originalLanguage, 4);
}

QTEST_MAIN(TestImportFileDialog)
#include "tst_importfiledialog.moc"
