// The voice options widget and its dialog: parsing of voice lists, the cascade with hosts that
// answer at once or later, the validators, the cloned-voice page and the mapping of its values.

#include "../support/fakeservice.h"
#include "../support/standinsession.h"
#include "../support/toasttexts.h"

#include "Frames/dubbing/dubbingitemwidget.h"
#include "Frames/dubbing/dubbingoptionsdialog.h"
#include "Frames/voices/voicetracklistdialog.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "table/subtitletablemodel.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The name is the code in capitals ("v1" becomes "V1"), so a check that mixes up codes and names
// fails. Without styles the key holds an empty array and is not left out.
QJsonObject voiceJson(const QString& code, const QJsonArray& styles = {})
{
    return {{"code", code}, {"name", code.toUpper()}, {"styles", styles}};
}

QJsonObject styleJson(const QString& code)
{
    return {{"code", code}, {"name", code.toUpper()}};
}

// Dialects d1 (voices v1 with s1, s2; v2 without styles) and d2 (voice v3 with s3).
QJsonArray voiceList()
{
    return {QJsonObject{{"local", "d1"}, {"localName", "Dialect one"},
                        {"voices", QJsonArray{voiceJson("v1", {styleJson("s1"), styleJson("s2")}),
                                              voiceJson("v2")}}},
            QJsonObject{{"local", "d2"}, {"localName", "Dialect two"},
                        {"voices", QJsonArray{voiceJson("v3", {styleJson("s3")})}}}};
}

// Language id for the synthetic page. An answer has to carry the id that was asked for, and
// kEnglish + 1 serves below as the id of a language that is not chosen.
constexpr int kEnglish = 16;

// The cloned page gets its languages from the service by code, so tests of that page look the id
// up here and do not use kEnglish.
int idOfCode(const char* code)
{
    LanguageInfo info;
    LanguageHelper::instance()->findByCode(QString::fromLatin1(code), &info);
    return info.id;
}

} // namespace

// QtTest calls the private slots in the order of their declaration and pairs each test with the
// _data slot of the same name. The service lives for the whole run, while the request list and the
// model are emptied by cleanup after every test or data row.
class TestDubbingItemWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void parseVoiceLists_data();
    void parseVoiceLists();
    void cascade_data();
    void cascade();
    void noDubbingAndOtherLanguages();
    void sameLanguageAsksAgain();
    void validators_data();
    void validators();
    void ratesWrittenWithTwoDecimals();
    void clonePageOffersVerified();
    void recordMapping_data();
    void recordMapping();
    void okRefusesRates_data();
    void okRefusesRates();

private:
    // A host with the list of kEnglish, answering at once or when told.
    void connectHost(DubbingItemWidget& widget, bool delayed);
    QComboBox* combo(QWidget& widget, const char* name)
    {
        return widget.findChild<QComboBox*>(name);
    }

    FakeService m_service;
    // Ids from requestDubInfo in the order they were asked for. It is filled by the lambda in
    // connectHost, so a widget without that connection leaves no trace here.
    QList<int> m_requests;
    // Kept as a member so that it outlives the widgets and dialogs that get its raw pointer: those
    // are locals of a test and are gone before cleanup resets it.
    std::unique_ptr<SubtitleTableModel> m_model;
};

void TestDubbingItemWidget::initTestCase()
{
    // A failure here returns before the API is pointed at the service, and QtTest then runs none
    // of the tests.
    QVERIFY(m_service.start());
    useStandInApi(m_service);
    GlobalSettings::instance()->setLoggedIn();
}

void TestDubbingItemWidget::cleanup()
{
    m_requests.clear();
    m_model.reset();
}

void TestDubbingItemWidget::connectHost(DubbingItemWidget& widget, bool delayed)
{
    // The widget and the test object share a thread, so the lambda runs inside the emit. Without
    // delay the answer reaches onSetDubInfo while setLanguage is still on the stack, which is the
    // re-entrant case the cascade must bear. The list is the same for whatever id is asked. The
    // reference to the widget stays valid because the connection ends with its sender.
    connect(&widget, &DubbingItemWidget::requestDubInfo, this, [this, &widget, delayed](int id) {
        m_requests << id;
        if (!delayed)
            widget.onSetDubInfo(id, DubbingItemWidget::parseDubSpeakerInfos(voiceList()));
    });
}

void TestDubbingItemWidget::parseVoiceLists_data()
{
    // Each expected text describes one dialect as code/name, followed by a colon and its voices,
    // separated by commas, if it has any.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("described");
    QTest::newRow("not an array") << QByteArray("{\"local\": \"d1\"}") << QStringList();
    // Entries of a wrong type are kept as empty ones and not dropped. The number and the string
    // each give "/", and the object gives "/" with two empty voices, hence "/:/,/".
    QTest::newRow("wrong types") << QByteArray("[1, \"x\", {\"local\": 5, \"localName\": [1], "
                                               "\"voices\": [null, {\"code\": true}]}]")
                                 << QStringList{"/", "/", "/:/,/"};
    QTest::newRow("no dialects") << QByteArray("[]") << QStringList();
    QTest::newRow("voice without styles")
        << QByteArray("[{\"local\": \"d\", \"localName\": \"D\", \"voices\": [{\"code\": \"v\", "
                      "\"name\": \"V\"}]}]")
        << QStringList{"d/D:v/V"};
    // Both entries with code "d" stay in the list, and a missing name reads as empty: "d/:a/" has
    // one voice and "d/" has none.
    QTest::newRow("duplicate codes")
        << QByteArray("[{\"local\": \"d\", \"voices\": [{\"code\": \"a\"}]}, {\"local\": \"d\"}]")
        << QStringList{"d/:a/", "d/"};
}

void TestDubbingItemWidget::parseVoiceLists()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, described);
    // The list is wrapped in an object so that the parser gets a QJsonValue, as it would from a
    // reply's "data" member. That also lets the first row hand it an object where an array is
    // expected.
    const QJsonDocument document = QJsonDocument::fromJson("{\"data\": " + data + "}");
    const QList<DubSpeakerInfo> dialects =
        DubbingItemWidget::parseDubSpeakerInfos(document.object().value("data"));
    QStringList texts;
    for (const DubSpeakerInfo& dialect : dialects) {
        QStringList voices;
        for (const DubSpeakerInfo& voice : dialect.children)
            voices << voice.code + "/" + voice.name;
        texts << dialect.code + "/" + dialect.name + (voices.isEmpty() ? "" : ":" + voices.join(','));
    }
    QCOMPARE(texts, described);
}

void TestDubbingItemWidget::cascade_data()
{
    QTest::addColumn<bool>("delayed");
    QTest::newRow("host answers at once") << false;
    QTest::newRow("host answers later") << true;
}

// Codes chosen while the list is on its way are selected once it arrives.
void TestDubbingItemWidget::cascade()
{
    QFETCH(bool, delayed);
    DubbingItemWidget widget;
    // A new widget starts in mode 1, so the synthetic page has to be chosen before the language.
    // That page needs no model.
    widget.setDubMode(nullptr, 0);
    connectHost(widget, delayed);
    widget.setLanguage(kEnglish);
    // Dialect, voice and style are set from the top down, each belonging to the one before it.
    // With a delayed host none of the three combos can hold these codes yet.
    widget.setLanguageCode("d1");
    widget.setVoice("v1");
    widget.setStyle("s2");
    // One request for the language is enough; setting the dialect, voice and style asks the host
    // for nothing more.
    QCOMPARE(m_requests, QList<int>{kEnglish});
    if (delayed) {
        // Before the answer the combo is empty, yet voice() already reports the wanted code, so
        // reading the widget at this moment loses nothing.
        QCOMPARE(combo(widget, "dialectCombo")->count(), 0);
        QCOMPARE(widget.voice(), QStringLiteral("v1"));
        widget.onSetDubInfo(kEnglish, DubbingItemWidget::parseDubSpeakerInfos(voiceList()));
    }
    QCOMPARE(widget.language(), kEnglish);
    QCOMPARE(widget.languageCode(), QStringLiteral("d1"));
    QCOMPARE(widget.voice(), QStringLiteral("v1"));
    QCOMPARE(combo(widget, "styleCombo")->count(), 2);
    // s2 is the second style of v1, so this shows that the wanted code was applied and not just
    // the first entry taken.
    QCOMPARE(widget.style(), QStringLiteral("s2"));
    // Down the cascade by hand: another dialect gets its first voice and style.
    combo(widget, "dialectCombo")->setCurrentIndex(1);
    QCOMPARE(widget.voice(), QStringLiteral("v3"));
    QCOMPARE(widget.style(), QStringLiteral("s3"));
    combo(widget, "dialectCombo")->setCurrentIndex(0);
    // Index 1 of the first dialect is v2, which has no styles. The styles of the voice shown
    // before must go, and style() falls back to an empty string.
    combo(widget, "voiceActorCombo")->setCurrentIndex(1);
    QCOMPARE(combo(widget, "styleCombo")->count(), 0);
    QCOMPARE(widget.style(), QString());
}

void TestDubbingItemWidget::noDubbingAndOtherLanguages()
{
    DubbingItemWidget widget;
    widget.setDubMode(nullptr, 0);
    connectHost(widget, true);
    // The id -1 stands for no dubbing: it is kept as the language but leads to no request, and no
    // voice is reported.
    widget.setLanguage(-1);
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(widget.language(), -1);
    QCOMPARE(widget.voice(), QString());
    widget.setLanguage(kEnglish);
    // An answer for a language no longer chosen, and an empty list.
    widget.onSetDubInfo(kEnglish + 1, DubbingItemWidget::parseDubSpeakerInfos(voiceList()));
    QCOMPARE(combo(widget, "dialectCombo")->count(), 0);
    widget.onSetDubInfo(kEnglish, {});
    QCOMPARE(combo(widget, "dialectCombo")->count(), 0);
    QCOMPARE(widget.voice(), QString());
    // Two dialects with one code: the first one's voices.
    QList<DubSpeakerInfo> twins = DubbingItemWidget::parseDubSpeakerInfos(voiceList());
    // Both dialects now carry "d1". Choosing the second entry still gives v1 and not v3, because
    // voices are found through the dialect's code and the first match wins.
    twins[1].code = twins[0].code;
    widget.onSetDubInfo(kEnglish, twins);
    combo(widget, "dialectCombo")->setCurrentIndex(1);
    QCOMPARE(widget.voice(), QStringLiteral("v1"));
}

// Setting the language that is already chosen must ask the host again. QComboBox reports an index
// change only when the index differs, so that signal alone would not bring the second request.
void TestDubbingItemWidget::sameLanguageAsksAgain()
{
    DubbingItemWidget widget;
    widget.setDubMode(nullptr, 0);
    connectHost(widget, false);
    widget.setLanguage(kEnglish);
    widget.setLanguage(kEnglish);
    // The brackets around the list are needed: the preprocessor would take the comma inside the
    // braces as a separator of macro arguments.
    QCOMPARE(m_requests, (QList<int>{kEnglish, kEnglish}));
}

void TestDubbingItemWidget::validators_data()
{
    // A rate needs a digit in front and takes at most two decimals. Similarity and stability run
    // from 0 to 1 and need exactly two decimals, so "0.5" and "1" are still partial, while "1.5"
    // can no longer become valid. The rows are spread over the edits so that the fields of each
    // kind are covered.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // The states travel as int, so the enum needs no registration as a meta type for the data
    // table.
    const int ok = QValidator::Acceptable;
    const int partial = QValidator::Intermediate;
    const int refused = QValidator::Invalid;
    for (const char* text : {"1", "2.5", "12.25", "0.5", "0.00"})
        QTest::newRow(qPrintable(QStringLiteral("rate ") + text)) << "speedEdit" << text << ok;
    QTest::newRow("rate 0.") << "pitchEdit" << "0." << partial;
    for (const char* text : {".5", "1.234", "-1"})
        QTest::newRow(qPrintable(QStringLiteral("rate ") + text)) << "volumeEdit" << text << refused;
    QTest::newRow("similarity 0.05") << "similarityEdit" << "0.05" << ok;
    QTest::newRow("similarity 1.00") << "stabilityEdit" << "1.00" << ok;
    QTest::newRow("similarity 1") << "similarityEdit" << "1" << partial;
    QTest::newRow("similarity 0.5") << "similarityEdit" << "0.5" << partial;
    QTest::newRow("similarity 1.5") << "stabilityEdit" << "1.5" << refused;
}

void TestDubbingItemWidget::validators()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, state);
    DubbingItemWidget widget;
    const QValidator* validator = widget.findChild<QLineEdit*>(edit)->validator();
    // validate() takes both arguments by non-const reference and may change them, so it works on a
    // copy and starts with the cursor at the end.
    QString input = text;
    int position = input.size();
    QCOMPARE(int(validator->validate(input, position)), state);
}

void TestDubbingItemWidget::ratesWrittenWithTwoDecimals()
{
    DubbingItemWidget widget;
    widget.setSpeed(1);
    widget.setVolume(0.5);
    widget.setStability(0.333);
    QCOMPARE(widget.findChild<QLineEdit*>("speedEdit")->text(), QStringLiteral("1.00"));
    QCOMPARE(widget.findChild<QLineEdit*>("volumeEdit")->text(), QStringLiteral("0.50"));
    QCOMPARE(widget.findChild<QLineEdit*>("stabilityEdit")->text(), QStringLiteral("0.33"));
    // setText() does not consult the validator, so a text that is only partial can stand in the
    // field. The getter then reads "0." as 0.
    widget.findChild<QLineEdit*>("pitchEdit")->setText("0.");
    QCOMPARE(widget.pitch(), 0.0);
}

void TestDubbingItemWidget::clonePageOffersVerified()
{
    // The reply has to be in place before the widget turns to the cloned page, which asks for the
    // languages.
    m_service.setReply("/pc/elevenlabsSupportLanguage", {{"data", QJsonArray{"en", "de"}}});
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        SubCtx::VoiceCharacter character;
        character.name = QString::fromLatin1(name);
        document.characters.insert(character.name, character);
    }
    // A character is offered only when it has both a voice and the verified mark. Ann has both,
    // Bob lacks the mark and Cid lacks the voice, so one entry remains.
    document.characters["Ann"].track.voiceId = "voice-a";
    document.characters["Ann"].track.verified = true;
    document.characters["Ann"].track.cloneUpdateMd5 = "md5-a";
    document.characters["Bob"].track.voiceId = "voice-b"; // not confirmed
    document.characters["Cid"].track.verified = true;     // no voice
    m_model->load(document);
    DubbingItemWidget widget;
    QCOMPARE(widget.dubMode(), 1);
    widget.setDubMode(m_model.get(), 1);
    QCOMPARE(combo(widget, "voiceTrackCombo")->count(), 1);
    QCOMPARE(combo(widget, "voiceTrackCombo")->itemText(0), QStringLiteral("Ann"));
    // The clone languages come without holding the window; a language chosen meanwhile waits.
    widget.setLanguage(idOfCode("en"));
    // The chosen id is reported even before the combo knows the language, and it must still be the
    // same once the list has arrived.
    QCOMPARE(widget.language(), idOfCode("en"));
    QTRY_COMPARE(combo(widget, "languageCombo2")->count(), 3);
    QCOMPARE(widget.language(), idOfCode("en"));
    QCOMPARE(widget.languageCode(), QStringLiteral("en"));
    widget.setVoiceTrack("Ann");
    // On the cloned page the voice is the character's voiceId and the style is its cloneUpdateMd5,
    // both read through the chosen track.
    QCOMPARE(widget.voice(), QStringLiteral("voice-a"));
    QCOMPARE(widget.style(), QStringLiteral("md5-a"));
    QCOMPARE(widget.voiceTrack(), QStringLiteral("Ann"));
    // A second call fills nothing again.
    widget.setDubMode(m_model.get(), 1);
    QCOMPARE(combo(widget, "voiceTrackCombo")->count(), 1);
    QCOMPARE(combo(widget, "languageCombo2")->count(), 3);
    QCOMPARE(m_service.requestsTo("/pc/elevenlabsSupportLanguage").size(), 1);
}

void TestDubbingItemWidget::recordMapping_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("synthetic") << 0;
    QTest::newRow("cloned") << 1;
}

void TestDubbingItemWidget::recordMapping()
{
    QFETCH(int, mode);
    m_model = std::make_unique<SubtitleTableModel>();
    SubCtx::SubtitleData document;
    SubCtx::VoiceCharacter ann;
    ann.name = "Ann";
    ann.track.voiceId = "voice-a";
    ann.track.verified = true;
    ann.track.cloneUpdateMd5 = "md5-a";
    document.characters.insert(ann.name, ann);
    m_model->load(document);
    DubbingOptionsDialog dialog;
    dialog.setModel(m_model.get(), mode);
    // Connected before setValues, so on the synthetic page the voices arrive within that call and
    // the values can be read back straight after it.
    connectHost(*dialog.itemWidget(), false);
    // Only the cloned page waits for languages from the service. In mode 0 the condition holds at
    // once.
    QTRY_VERIFY(mode == 0 || combo(dialog, "languageCombo2")->count() > 0);
    const int language = mode == 0 ? kEnglish : idOfCode("en");
    DubbingOptionsDialog::Values record;
    // The record fills the fields of both pages. Reading back must give only what the current page
    // knows: the synthetic page drops the character and returns 0.5 for similarity and stability,
    // while the cloned page replaces code, voice and style by those of the language and of Ann.
    record.languageId = language;
    record.languageCode = "d2";
    record.voice = "v3";
    record.styleCode = "s3";
    record.character = "Ann";
    record.speed = 1.5;
    // Zero is a real volume and has to come back as 0, not as a default.
    record.volume = 0;
    record.pitch = 0.8;
    record.similarity = 0.7;
    record.stability = 0.25;
    dialog.setValues(record);
    const DubbingOptionsDialog::Values read = dialog.values();
    QCOMPARE(dialog.currentIndex(), mode);
    QCOMPARE(read.languageId, language);
    QCOMPARE(read.languageCode, mode == 0 ? QStringLiteral("d2") : QStringLiteral("en"));
    QCOMPARE(read.voice, mode == 0 ? QStringLiteral("v3") : QStringLiteral("voice-a"));
    QCOMPARE(read.styleCode, mode == 0 ? QStringLiteral("s3") : QStringLiteral("md5-a"));
    QCOMPARE(read.character, mode == 0 ? QString() : QStringLiteral("Ann"));
    QCOMPARE(read.speed, 1.5);
    QCOMPARE(read.volume, 0.0);
    QCOMPARE(read.pitch, 0.8);
    QCOMPARE(read.similarity, mode == 0 ? 0.5 : 0.7);
    QCOMPARE(read.stability, mode == 0 ? 0.5 : 0.25);
}

void TestDubbingItemWidget::okRefusesRates_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Speed and pitch must reach 0.1, while volume may be zero. "0.05" is well formed but too
    // small, and "2." is refused as unfinished although its digits are large enough.
    QTest::newRow("speed below the least") << "speedEdit" << "0.05" << false;
    QTest::newRow("pitch empty") << "pitchEdit" << "" << false;
    QTest::newRow("speed incomplete") << "speedEdit" << "2." << false;
    QTest::newRow("volume zero") << "volumeEdit" << "0.00" << true;
    QTest::newRow("speed least") << "speedEdit" << "0.10" << true;
}

void TestDubbingItemWidget::okRefusesRates()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    DubbingOptionsDialog dialog;
    dialog.setModel(nullptr, 0);
    dialog.findChild<QLineEdit*>(edit)->setText(text);
    dialog.findChild<QPushButton*>("okButton")->click();
    // The dialog is never executed, and its result starts as Rejected. A refused click therefore
    // shows as an unchanged result together with the toast.
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(toastTexts(&dialog), accepted ? QStringList() : QStringList{"0.1-N"});
}

QTEST_MAIN(TestDubbingItemWidget)
#include "tst_dubbingitemwidget.moc"
