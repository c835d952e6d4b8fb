// The vocal separation page with the real waveform tool and ffmpeg: its rows after construction,
// the fields, drops and filter; a separation through the stand-in service and the side file that
// brings the chosen versions back; focus, dragging, version swaps, range replacement, preview
// arguments and cursor, zoom and the mix.

#include "Frames/dubbing/spleeterguipage.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/audiosamplefile.h"
#include "net/websocketclient.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <cmath>

using GS = GlobalSettings;

namespace {
// An upper limit for a waveform to load; the waits end as soon as it has.
constexpr int loadTimeoutMs = 60000;
// The UTF-8 byte order mark that the page puts before the JSON of its side file.
const QByteArray sideBom("\xEF\xBB\xBF");

// Infinite when either side is too short, so a missing sound fails the comparison.
double rms(const std::vector<double>& a, const std::vector<double>& b, size_t from, size_t to)
{
    // An empty range is refused as well, since the mean below would divide by zero.
    if (a.size() < to || b.size() < to || from >= to)
        return HUGE_VAL;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / double(to - from));
}

// Decoded by ffmpeg to 16 kHz mono 16-bit WAV first, whatever the file's own form.
std::vector<double> samplesOf(const QString& path)
{
    // The suffix is added to the full name, so the decoded copy lies beside the source without
    // replacing it. It is removed once its samples are in memory.
    const QString wav = path + ".decoded.wav";
    if (!makeLavfiMedia(wav, {"-i", path, "-ac", "1", "-ar", "16000", "-c:a", "pcm_s16le"}))
        return {};
    AudioSampleFile file;
    const bool loaded = file.load(wav);
    QFile::remove(wav);
    // A failed load gives no samples, which rms() turns into an infinite distance.
    return loaded ? file.samples.front() : std::vector<double>();
}

// A missing or unreadable file gives the same empty array as an empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file took the full number of bytes.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sends the drag-enter that Qt would send first, then the drop. Both are delivered before the
// function returns, so the mime data can live on the stack.
void dropUrl(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// One notch of a common mouse wheel is a delta of 120; a positive one zooms in when Ctrl is held.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
} // namespace

class TestSpleeterGuiPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheInputRowAndTwoOutputRows();
    void outputSuffixRule_data();
    void outputSuffixRule();
    void dropsOnTheTableAndBesideIt();
    void comboShowsOneKind();

    void separationMakesRowsInOrder();
    void failingServiceStillMakesRowsForItsFiles();
    void separationWithoutWaveformSendsNothing();
    void sideFileNames();
    void chosenVersionComesBack();
    void twoFilesRestoreNoRowsOfThatKind();
    void unreadableSideFile_data();
    void unreadableSideFile();
    void unchangedSelectionIsNotRewritten();

    void focusAndDragRules();
    void droppedVersionFillsItsOutputRow();
    void toppingSwapsNamesFilesAndColours();
    void replaceSelectedPatchesTheMusic_data();
    void replaceSelectedPatchesTheMusic();
    void openingAnotherInputDuringASeparation();
    void replaceOnAMainRowDoesNothing();
    void savingNeverReplacesAFile();
    void playArguments();
    void statusLinesMoveTheCursor_data();
    void statusLinesMoveTheCursor();
    void zoomStopsAtItsLimitsAndKeepsTheCentre();
    void mixesTracksVideoAndSubtitle();
    void loneMusicIsCopied();
    void mixRefusals_data();
    void mixRefusals();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A copy of the sine input made for one test, so side files and results do not mix.
    QString newInput(const QString& name);
    // A page whose input row holds `input` with its waveform made.
    SpleeterGuiPage* pageWithInput(const QString& input);
    // A page on `input` with its three music and three voice versions shown and loaded.
    SpleeterGuiPage* pageWithResults(const QString& input);
    // The three music and voice versions of `input` on disk (tones of different pitch).
    void writeResults(const QString& input, int musicCount = 3, int voiceCount = 3);
    bool waitForRows(SpleeterGuiPage& page, int rows);
    QJsonObject outcome(int status, const QStringList& music, const QStringList& voices);
    QString rowFile(SpleeterGuiPage& page, int row) const;
    QList<int> rowTypes(SpleeterGuiPage& page) const;
    template <typename T>
    T* child(QWidget* page, const char* name) const
    {
        // Finds a widget by its object name, so renaming it in the form breaks the tests. The
        // result is null if there is none.
        return page->findChild<T*>(QLatin1String(name));
    }

    FakeService m_service;
    QTemporaryDir m_dir;
    // The search path with the program's tool folder in front. init() puts it back because one
    // test replaces it.
    QByteArray m_path;
    QString m_tone;
    // Plays the service's part during a separation: it fires while the click on the start button
    // is still being handled.
    QTimer m_answer;
    QStringList m_boxes;
    QList<Common::FileChooserRequest> m_choosers;
    // File names for the coming choosers, taken from the front; an empty queue means the chooser
    // was cancelled.
    QStringList m_chooserAnswers;
    // Numbers the input folders, so two tests may use the same file name.
    int m_inputs = 0;
};

// Skips the whole class when a media tool is absent, then makes the files and the connection that
// the tests share. The order matters: the path is extended before the waveform tool is looked up,
// and the service runs before the socket opens.
void TestSpleeterGuiPage::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    m_path = QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":" + qgetenv("PATH");
    qputenv("PATH", m_path);
    if (Common::toolPath("audiowaveform").isEmpty())
        QSKIP("audiowaveform is not built");
    // SDL programs such as ffplay then need neither a sound device nor a screen.
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("SDL_VIDEODRIVER", "dummy");
    QVERIFY(QDir().mkpath(Common::tempPath()));
    m_tone = path("tone.wav");
    // 3 seconds of 440 Hz at 16 kHz. The served versions last 2 seconds and have other pitches, so
    // input and results can be told apart.
    QVERIFY(makeLavfiMedia(m_tone, {"-f", "lavfi", "-i", "sine=f=440:r=16000:d=3", "-c:a", "pcm_s16le"}));

    QVERIFY(m_service.start());
    useStandInService(m_service);
    GS* settings = GS::instance();
    settings->setValue(GS::UploadSignatureKey, FakeService::uploadSignatureKey());
    settings->webSocketClient()->open();
    // Separation results are pushed over this socket, so the tests must not start before it is
    // connected.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.socketCount(), 1, 10000);
    // Music versions sound at 300, 400 and 500 Hz, voice versions at 900, 1000 and 1100 Hz. With
    // its own pitch, a version's file differs from the rest.
    for (int i = 0; i < 3; ++i) {
        const QString music = path(QStringLiteral("served_music%1.flac").arg(i));
        const QString voice = path(QStringLiteral("served_voice%1.flac").arg(i));
        QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", QStringLiteral("sine=f=%1:r=16000:d=2").arg(300 + 100 * i)}));
        QVERIFY(makeLavfiMedia(voice, {"-f", "lavfi", "-i", QStringLiteral("sine=f=%1:r=16000:d=2").arg(900 + 100 * i)}));
        m_service.addFile(QStringLiteral("/sep/music%1.flac").arg(i), contentOf(music));
        m_service.addFile(QStringLiteral("/sep/voice%1.flac").arg(i), contentOf(voice));
    }
    // The timer repeats, so an outcome is pushed every 300 ms for as long as the click is running.
    m_answer.setInterval(300);
}

void TestSpleeterGuiPage::init()
{
    qputenv("PATH", m_path);
    m_answer.stop();
    // The connected lambdas hold references to locals of the test that made them. Their context is
    // this object, which outlives the test, so the connection has to be cut by hand.
    m_answer.disconnect();
    m_service.clearReplies();
    GS::instance()->setValue(GS::UploadDiscoveryUrl1, m_service.uploadUrl() + "/server");
    m_boxes.clear();
    m_choosers.clear();
    m_chooserAnswers.clear();
    // Boxes are recorded and answered with 0, so none can stop the run.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    Common::setFileChooserHandler([this](const Common::FileChooserRequest& request) {
        m_choosers << request;
        return m_chooserAnswers.isEmpty() ? QStringList() : QStringList{m_chooserAnswers.takeFirst()};
    });
}

void TestSpleeterGuiPage::cleanup()
{
    Common::setMessageBoxHandler({});
    Common::setFileChooserHandler({});
}

// Puts the copy into a folder of its own, in1, in2 and so on. A failed copy gives an empty path.
QString TestSpleeterGuiPage::newInput(const QString& name)
{
    const QString folder = path(QStringLiteral("in%1").arg(++m_inputs));
    QDir().mkpath(folder);
    const QString input = folder + "/" + name;
    return QFile::copy(m_tone, input) ? input : QString();
}

// Returns null when the waveform does not load in time, so callers check the pointer first. The
// caller owns the page.
SpleeterGuiPage* TestSpleeterGuiPage::pageWithInput(const QString& input)
{
    auto* page = new SpleeterGuiPage;
    page->resize(1400, 900);
    AudioWaveformWidget* wave = page->rowItem(page->inputTable(), 0)->waveformWidget();
    // The spy is set up before the input, so the signal cannot slip past it.
    QSignalSpy created(wave, &AudioWaveformWidget::waveformCreated);
    page->setInputFile(input);
    if (!created.wait(loadTimeoutMs) || !wave->isWaveformLoaded()) {
        delete page;
        return nullptr;
    }
    return page;
}

// The results have to be on disk before the input is opened, because the page looks for them at
// that moment. Seven rows are the input plus three versions of each kind. The caller owns the
// page.
SpleeterGuiPage* TestSpleeterGuiPage::pageWithResults(const QString& input)
{
    writeResults(input);
    SpleeterGuiPage* page = pageWithInput(input);
    if (page && !waitForRows(*page, 7)) {
        delete page;
        return nullptr;
    }
    return page;
}

void TestSpleeterGuiPage::writeResults(const QString& input, int musicCount, int voiceCount)
{
    // QFile::copy does not overwrite, so a result already at that path stays as it is. A count
    // below 3 leaves the last versions out.
    for (int i = 0; i < musicCount; ++i)
        QFile::copy(path(QStringLiteral("served_music%1.flac").arg(i)),
                    SpleeterGuiPage::resultFilePath(input, "accompaniment", i));
    for (int i = 0; i < voiceCount; ++i)
        QFile::copy(path(QStringLiteral("served_voice%1.flac").arg(i)),
                    SpleeterGuiPage::resultFilePath(input, "vocals", i));
}

// Every row counts once its waveform is made.
bool TestSpleeterGuiPage::waitForRows(SpleeterGuiPage& page, int rows)
{
    QTableWidget* table = page.inputTable();
    const auto loaded = [&] {
        // The count is checked first, so no row is asked for that does not exist yet.
        if (table->rowCount() != rows)
            return false;
        for (int i = 0; i < rows; ++i) {
            if (!page.rowItem(table, i)->waveformWidget()->isWaveformLoaded())
                return false;
        }
        return true;
    };
    QElapsedTimer clock;
    clock.start();
    // qWait runs the event loop, without which the waveforms could not finish loading.
    while (!loaded() && clock.elapsed() < loadTimeoutMs)
        QTest::qWait(50);
    return loaded();
}

// Builds the message that the service pushes when a separation ends. Entry i pairs music version i
// with voice version i, so both lists need the same length.
QJsonObject TestSpleeterGuiPage::outcome(int status, const QStringList& music, const QStringList& voices)
{
    QJsonArray audio;
    for (int i = 0; i < music.size(); ++i)
        audio.append(QJsonObject{{"accompaniment", m_service.fileUrl() + music.at(i)},
                                 {"vocals", m_service.fileUrl() + voices.at(i)}});
    return {{"type", 17}, {"message", QJsonObject{{"status", status}, {"audio", audio}}}};
}

QString TestSpleeterGuiPage::rowFile(SpleeterGuiPage& page, int row) const
{
    return page.rowItem(page.inputTable(), row)->waveformWidget()->sourceFile();
}

// Gives the kind of each row from the top: 0 is the input, 1 the main music, 2 the main voice and
// 3 a standby version.
QList<int> TestSpleeterGuiPage::rowTypes(SpleeterGuiPage& page) const
{
    QList<int> types;
    for (int i = 0; i < page.inputTable()->rowCount(); ++i)
        types << page.rowItem(page.inputTable(), i)->trackType();
    return types;
}

// Form, input and fields

void TestSpleeterGuiPage::startsWithTheInputRowAndTwoOutputRows()
{
    SpleeterGuiPage page;
    QCOMPARE(child<QComboBox>(&page, "comboBox")->currentText(), QStringLiteral("voice"));
    QCOMPARE(page.inputTable()->rowCount(), 1);
    QCOMPARE(page.rowItem(page.inputTable(), 0)->trackType(), int(AudioWaveformItemWidget::SoundTrack));
    QCOMPARE(page.rowItem(page.inputTable(), 0)->name(), QStringLiteral("soundTrack"));
    QCOMPARE(page.outputTable()->rowCount(), 2);
    const QStringList names{"voice", "music"};
    for (int i = 0; i < 2; ++i) {
        AudioWaveformItemWidget* row = page.rowItem(page.outputTable(), i);
        QCOMPARE(row->name(), names.at(i));
        // The tags use the numbers of the main track types: 2 for voice, 1 for music.
        QCOMPARE(row->tag(), i == 0 ? 2 : 1);
        QVERIFY(!row->isChecked());
        QVERIFY(!row->showFocus());
    }
    // The scale is in pixels per second, so 50 means that one second is 50 pixels wide.
    QCOMPARE(page.tableHScale(page.inputTable()), 50.0f);
}

// Without a video the output must be a sound file, with one it must be a video file. A suffix that
// already fits stays, and otherwise just the part after the last dot changes.
void TestSpleeterGuiPage::outputSuffixRule_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("expected");
    QTest::newRow("video cleared") << "/out/mix.mp4" << "" << "/out/mix.wav";
    QTest::newRow("video typed") << "/out/mix.wav" << "/v/a.mp4" << "/out/mix.mp4";
    QTest::newRow("mp3 stays without video") << "/out/mix.mp3" << "" << "/out/mix.mp3";
    QTest::newRow("video output stays with video") << "/out/mix.mkv" << "/v/a.mp4" << "/out/mix.mkv";
    QTest::newRow("two dots") << "/out/mix.final.mp4" << "" << "/out/mix.final.wav";
}

void TestSpleeterGuiPage::outputSuffixRule()
{
    QFETCH(QString, output);
    QFETCH(QString, video);
    QFETCH(QString, expected);
    SpleeterGuiPage page;
    auto* videoEdit = child<QLineEdit>(&page, "videoPathEdit");
    // Starts from the opposite state, because a line edit signals only a real change of its text.
    // For "video cleared" the field first holds "/v/x.mp4"; emptying it then turns "/out/mix.mp4"
    // into "/out/mix.wav".
    videoEdit->setText(video.isEmpty() ? QStringLiteral("/v/x.mp4") : QString());
    auto* outputEdit = child<QLineEdit>(&page, "outputEdit");
    // Set after the first video text, so that only the change below can act on it.
    outputEdit->setText(output);
    videoEdit->setText(video);
    QCOMPARE(outputEdit->text(), expected);
}

void TestSpleeterGuiPage::dropsOnTheTableAndBesideIt()
{
    SpleeterGuiPage page;
    const QString subtitle = path("lines.ass");
    QVERIFY(writeBytes(subtitle, "[Script Info]\n"));
    // A drop beside the table is sorted by its suffix: the .ass file goes to the subtitle field,
    // the .mp4 to the video field, and the .txt changes neither. The video does not have to exist
    // for that.
    dropUrl(&page, subtitle);
    QCOMPARE(child<QLineEdit>(&page, "subtitlePathEdit")->text(), subtitle);
    dropUrl(&page, path("picture.mp4"));
    QCOMPARE(child<QLineEdit>(&page, "videoPathEdit")->text(), path("picture.mp4"));
    dropUrl(&page, path("notes.txt"));
    QCOMPARE(child<QLineEdit>(&page, "subtitlePathEdit")->text(), subtitle);

    AudioWaveformWidget* wave = page.rowItem(page.inputTable(), 0)->waveformWidget();
    QSignalSpy created(wave, &AudioWaveformWidget::waveformCreated);
    // On the table the same kind of drop loads the input row instead and leaves the video field as
    // it was.
    dropUrl(page.inputTable()->viewport(), m_tone);
    QVERIFY(created.wait(loadTimeoutMs));
    QCOMPARE(wave->sourceFile(), m_tone);
    QCOMPARE(child<QLineEdit>(&page, "videoPathEdit")->text(), path("picture.mp4"));
}

void TestSpleeterGuiPage::comboShowsOneKind()
{
    const QString input = newInput("combo.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    QTableWidget* table = page->inputTable();
    const auto hidden = [&] {
        QList<bool> rows;
        for (int i = 0; i < table->rowCount(); ++i)
            rows << table->isRowHidden(i);
        return rows;
    };
    // The page starts on "voice", so the music rows 1 to 3 are hidden. Index 0 is music and hides
    // 4 to 6; the input row shows in both cases.
    QCOMPARE(hidden(), (QList<bool>{false, true, true, true, false, false, false}));
    child<QComboBox>(page.data(), "comboBox")->setCurrentIndex(0);
    QCOMPARE(hidden(), (QList<bool>{false, false, false, false, true, true, true}));
}

// Separation, result rows and side file

void TestSpleeterGuiPage::separationMakesRowsInOrder()
{
    const QString input = newInput("song.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    auto* notice = child<QLabel>(page.data(), "inputOpNotifyLabel");
    auto* start = child<QPushButton>(page.data(), "startSeparationButton");
    QStringList notices;
    bool disabledMeanwhile = false;
    const QStringList music{"/sep/music0.flac", "/sep/music1.flac", "/sep/music2.flac"};
    const QStringList voices{"/sep/voice0.flac", "/sep/voice1.flac", "/sep/voice2.flac"};
    // Runs inside the click below, which is how the test sees the notice and the disabled button
    // during the work. It captures locals by reference, so the timer must be stopped before the
    // test returns.
    connect(&m_answer, &QTimer::timeout, this, [&] {
        notices << notice->text();
        disabledMeanwhile = disabledMeanwhile || !start->isEnabled();
        m_service.push(outcome(1, music, voices));
    });
    m_answer.start();
    // Comes back only when the separation has ended, so its results can be checked right after it.
    start->click();
    m_answer.stop();
    QVERIFY(notices.contains(QStringLiteral("Separating vocals from music ...")));
    QVERIFY(disabledMeanwhile);
    QVERIFY(start->isEnabled());
    QCOMPARE(notice->text(), QStringLiteral("Separation completed"));
    QCOMPARE(rowTypes(*page), (QList<int>{0, 1, 3, 3, 2, 3, 3}));
    const QStringList names{"soundTrack", "music", "standby 1", "standby 2", "voice", "standby 1", "standby 2"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(page->rowItem(page->inputTable(), i)->name(), names.at(i));
    // The tooltip names the kind that the standby row would replace, not the row's own name.
    QCOMPARE(page->rowItem(page->inputTable(), 2)->toppingButton()->toolTip(), QStringLiteral("Use this version of music"));
    QCOMPARE(page->rowItem(page->inputTable(), 6)->toppingButton()->toolTip(), QStringLiteral("Use this version of voice"));
    QVERIFY(waitForRows(*page, 7));
    QCOMPARE(rowFile(*page, 3), SpleeterGuiPage::resultFilePath(input, "accompaniment", 2));
    QCOMPARE(rowFile(*page, 4), SpleeterGuiPage::resultFilePath(input, "vocals", 0));
    QCOMPARE(child<QComboBox>(page.data(), "comboBox")->currentText(), QStringLiteral("voice"));
    // The combo still stands on voice, so the new music rows are made but start hidden.
    QVERIFY(page->inputTable()->isRowHidden(1) && !page->inputTable()->isRowHidden(4));
    // The success notice clears itself within this time; a failure notice stays, as the next test
    // shows.
    QTest::qWait(700);
    QCOMPARE(notice->text(), QString());
}

void TestSpleeterGuiPage::failingServiceStillMakesRowsForItsFiles()
{
    const QString input = newInput("broken.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    auto* notice = child<QLabel>(page.data(), "inputOpNotifyLabel");
    // The last vocal version is not on the file server.
    const QStringList music{"/sep/music0.flac", "/sep/music1.flac", "/sep/music2.flac"};
    // Two of the three voice files arrive and still get their rows, which makes 6 in all.
    // Restoring from disk is stricter: there a kind with two files gets no rows.
    const QStringList voices{"/sep/voice0.flac", "/sep/voice1.flac", "/sep/missing.flac"};
    connect(&m_answer, &QTimer::timeout, this, [&] { m_service.push(outcome(1, music, voices)); });
    m_answer.start();
    child<QPushButton>(page.data(), "startSeparationButton")->click();
    m_answer.stop();
    QCOMPARE(rowTypes(*page), (QList<int>{0, 1, 3, 3, 2, 3}));
    QVERIFY(QFileInfo::exists(SpleeterGuiPage::resultFilePath(input, "vocals", 1)));
    QVERIFY(waitForRows(*page, 6));
    // The same wait that clears a success notice must leave this one in place.
    QTest::qWait(700);
    QCOMPARE(notice->text(), QStringLiteral("Failed to download vocal"));
    QVERIFY(notice->styleSheet().contains("#ed554e"));
}

void TestSpleeterGuiPage::separationWithoutWaveformSendsNothing()
{
    SpleeterGuiPage page;
    const int uploads = m_service.uploads().size();
    child<QPushButton>(&page, "startSeparationButton")->click();
    // The notice is set before the page finds that there is no waveform. It then stops without an
    // upload, and the button is usable at once.
    QCOMPARE(child<QLabel>(&page, "inputOpNotifyLabel")->text(), QStringLiteral("Separating vocals from music ..."));
    QVERIFY(child<QPushButton>(&page, "startSeparationButton")->isEnabled());
    QCOMPARE(m_service.uploads().size(), uploads);
}

void TestSpleeterGuiPage::sideFileNames()
{
    // The side file keeps the suffix as "_mp4", while a result file drops it and adds the kind and
    // the version number. In both cases the dot inside "movie.final" stays.
    QCOMPARE(SpleeterGuiPage::sideFilePath("/v/movie.final.mp4"), QStringLiteral("/v/movie.final_mp4.spleeter"));
    QCOMPARE(SpleeterGuiPage::resultFilePath("/v/movie.final.mp4", "accompaniment", 0),
             QStringLiteral("/v/movie.final_accompaniment0.flac"));
}

// Swaps versions, opens another input to have the choice saved, then opens the first input again
// in a new page. The music rows hold the versions 0, 1, 2. Lifting the third row gives 2, 1, 0 and
// lifting the second gives 1, 2, 0.
void TestSpleeterGuiPage::chosenVersionComesBack()
{
    const QString input = newInput("movie.final.wav");
    writeResults(input);
    const QString other = newInput("other.wav");
    {
        QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
        QVERIFY(page);
        QVERIFY(waitForRows(*page, 7));
        // Standby 2 up, then standby 1: version 1 is in the main row, version 0 in the third.
        emit page->rowItem(page->inputTable(), 3)->toppingButton()->clicked();
        emit page->rowItem(page->inputTable(), 2)->toppingButton()->clicked();
        QCOMPARE(rowFile(*page, 1), SpleeterGuiPage::resultFilePath(input, "accompaniment", 1));
        QCOMPARE(rowFile(*page, 3), SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
        page->setInputFile(other);
        // The stored 2 matches the place, counted from 0, at which version 0 now sits among the
        // three music rows, and not the version in the main row. The untouched voices store 0.
        QCOMPARE(contentOf(SpleeterGuiPage::sideFilePath(input)), sideBom + "{\"audioSel\":2,\"vocalsSel\":0}");
        QVERIFY(SpleeterGuiPage::sideFilePath(input).endsWith("movie.final_wav.spleeter"));
    }
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    QVERIFY(waitForRows(*page, 7));
    // Reopening makes one swap between the main row and place 2 of the fresh order 0, 1, 2. That
    // gives 2, 1, 0, so the main row holds version 2 and the third row version 0. The swap may
    // follow the loading, hence the wait.
    QTRY_COMPARE(rowFile(*page, 1), SpleeterGuiPage::resultFilePath(input, "accompaniment", 2));
    QCOMPARE(rowFile(*page, 3), SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
    QCOMPARE(page->rowItem(page->inputTable(), 1)->name(), QStringLiteral("standby 2"));
    QCOMPARE(rowFile(*page, 4), SpleeterGuiPage::resultFilePath(input, "vocals", 0));
}

void TestSpleeterGuiPage::twoFilesRestoreNoRowsOfThatKind()
{
    const QString input = newInput("partial.wav");
    writeResults(input, 2, 3);
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    // A kind gets its rows back only when all three files are there: the input and three voices
    // make 4.
    QVERIFY(waitForRows(*page, 4));
    QCOMPARE(rowTypes(*page), (QList<int>{0, 2, 3, 3}));
}

void TestSpleeterGuiPage::unreadableSideFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is given because the first byte is zero and would otherwise end the string.
    QTest::newRow("binary") << QByteArray("\x00\xff\x13\x80\x01", 5);
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("text member") << QByteArray("{\"audioSel\":\"x\"}");
    // One valid number is not enough: without vocalsSel the 2 for the music must not be applied
    // either.
    QTest::newRow("one member") << QByteArray("{\"audioSel\":2}");
    // 1,048,576 opening braces, a size and nesting far beyond any real side file.
    QTest::newRow("1 MB") << QByteArray(1 << 20, '{');
}

// Version 0 stays in the main rows.
void TestSpleeterGuiPage::unreadableSideFile()
{
    QFETCH(QByteArray, content);
    const QString input = newInput("odd.wav");
    writeResults(input);
    // Written before the page opens the input, since the choice is read as part of that.
    QVERIFY(writeBytes(SpleeterGuiPage::sideFilePath(input), content));
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    QVERIFY(waitForRows(*page, 7));
    // Leaves time for a late swap, so the checks below do not pass just because they came too
    // early.
    QTest::qWait(100);
    QCOMPARE(rowFile(*page, 1), SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
    QCOMPARE(rowFile(*page, 4), SpleeterGuiPage::resultFilePath(input, "vocals", 0));
}

void TestSpleeterGuiPage::unchangedSelectionIsNotRewritten()
{
    const QString input = newInput("same.wav");
    writeResults(input);
    const QString side = SpleeterGuiPage::sideFilePath(input);
    // The same choice that a page with untouched rows would store.
    QVERIFY(writeBytes(side, sideBom + "{\"audioSel\":0,\"vocalsSel\":0}"));
    QFile(side).setPermissions(QFileDevice::ReadOwner);
    {
        // The inner scope destroys the page before the file is read, so a write made on closing
        // would show.
        QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
        QVERIFY(page);
        QVERIFY(waitForRows(*page, 7));
    }
    QCOMPARE(contentOf(side), sideBom + "{\"audioSel\":0,\"vocalsSel\":0}");
    // A page without result rows writes nothing.
    const QString bare = newInput("bare.wav");
    {
        QScopedPointer<SpleeterGuiPage> page(pageWithInput(bare));
        QVERIFY(page);
    }
    QVERIFY(!QFileInfo::exists(SpleeterGuiPage::sideFilePath(bare)));
}

// Rows at work

void TestSpleeterGuiPage::focusAndDragRules()
{
    const QString input = newInput("focus.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    QTableWidget* table = page->inputTable();
    // -1 means that no row has the focus.
    QCOMPARE(page->focusedRow(table), -1);
    // A double click gives the focus. The focused row leaves range selection and the table allows
    // dragging, so a mouse drag there moves the version, while on the other rows it still marks a
    // range.
    emit table->cellDoubleClicked(5, 0);
    QCOMPARE(page->focusedRow(table), 5);
    QVERIFY(!page->rowItem(table, 5)->waveformWidget()->rangeSelectMode());
    QVERIFY(page->rowItem(table, 4)->waveformWidget()->rangeSelectMode());
    QVERIFY(table->dragEnabled());
    // A press on the focused row keeps it; a press elsewhere takes the focus from all.
    emit table->cellPressed(5, 0);
    QCOMPARE(page->focusedRow(table), 5);
    emit table->cellPressed(0, 0);
    QCOMPARE(page->focusedRow(table), -1);
    QVERIFY(!table->dragEnabled());
    // The input row can take the focus but never be dragged.
    emit table->cellDoubleClicked(0, 0);
    QCOMPARE(page->focusedRow(table), 0);
    QVERIFY(!table->dragEnabled());
    // A new selection clears the others of the table.
    AudioWaveformWidget* first = page->rowItem(table, 4)->waveformWidget();
    AudioWaveformWidget* second = page->rowItem(table, 5)->waveformWidget();
    first->setSelectedPixelRange({10, 40});
    second->setSelectedPixelRange({20, 60});
    // Setting a range from code stands for the mouse here, so the signal that a finished selection
    // sends is emitted by hand.
    emit second->rangeSelectd(20, 60);
    // The pair 0, 0 means no selection.
    QCOMPARE(first->selectedPixelRange(), qMakePair(0, 0));
    QCOMPARE(page->findSelectedRange(table).row, 5);
}

void TestSpleeterGuiPage::droppedVersionFillsItsOutputRow()
{
    const QString input = newInput("drag.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    // The kind of the dragged row picks the output row, not the place of the drop: with the same
    // second argument 0, row 5 fills the voice row and row 2 further down the music row. Filling a
    // row also checks it.
    page->dropInputWave(5, 0);
    AudioWaveformItemWidget* voice = page->rowItem(page->outputTable(), 0);
    AudioWaveformItemWidget* music = page->rowItem(page->outputTable(), 1);
    QVERIFY(voice->isChecked());
    QCOMPARE(voice->waveformWidget()->sourceFile(), SpleeterGuiPage::resultFilePath(input, "vocals", 1));
    QVERIFY(!music->isChecked());
    page->dropInputWave(2, 0);
    QVERIFY(music->isChecked());
    QCOMPARE(music->waveformWidget()->sourceFile(), SpleeterGuiPage::resultFilePath(input, "accompaniment", 1));
    // The input row and rows past the end are no versions.
    page->dropInputWave(0, 0);
    page->dropInputWave(40, 0);
    QCOMPARE(voice->waveformWidget()->sourceFile(), SpleeterGuiPage::resultFilePath(input, "vocals", 1));
}

void TestSpleeterGuiPage::toppingSwapsNamesFilesAndColours()
{
    const QString input = newInput("top.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    AudioWaveformItemWidget* main = page->rowItem(page->inputTable(), 1);
    AudioWaveformItemWidget* standby = page->rowItem(page->inputTable(), 3);
    // Both colours are read before the click, because the swap changes them.
    const QColor mainColour = main->waveformWidget()->backgroundColor();
    const QColor standbyColour = standby->waveformWidget()->backgroundColor();
    emit standby->toppingButton()->clicked();
    QCOMPARE(main->name(), QStringLiteral("standby 2"));
    QCOMPARE(standby->name(), QStringLiteral("music"));
    QCOMPARE(main->waveformWidget()->sourceFile(), SpleeterGuiPage::resultFilePath(input, "accompaniment", 2));
    QCOMPARE(standby->waveformWidget()->sourceFile(), SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
    QCOMPARE(main->waveformWidget()->backgroundColor(), standbyColour);
    QCOMPARE(standby->waveformWidget()->backgroundColor(), mainColour);
    // The main row keeps its place and buttons.
    QCOMPARE(main->trackType(), int(AudioWaveformItemWidget::Music));
}

void TestSpleeterGuiPage::replaceSelectedPatchesTheMusic_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("inside") << 1000 << 2000;
    // The input and the music last 3 seconds, so the range from 2000 to 5000 ms has to end with
    // the files.
    QTest::newRow("past the end of both files") << 2000 << 5000;
}

// Marks a range on the input row and has that stretch copied into the main music file, then
// compares samples before, inside and after it. The music is a tone of 1250 Hz and the input one
// of 440 Hz, so a wrong stretch shows as a large difference.
void TestSpleeterGuiPage::replaceSelectedPatchesTheMusic()
{
    QFETCH(int, start);
    QFETCH(int, end);
    const QString input = newInput("patch.wav");
    const QString music = SpleeterGuiPage::resultFilePath(input, "accompaniment", 0);
    writeResults(input);
    // Music of its own pitch, as long as the input.
    QFile::remove(music);
    QVERIFY(makeLavfiMedia(music, {"-f", "lavfi", "-i", "sine=f=1250:r=16000:d=3", "-c:a", "flac"}));
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    QVERIFY(waitForRows(*page, 7));
    const std::vector<double> before = samplesOf(music);
    const std::vector<double> source = samplesOf(input);
    // Shows the music rows, so that the music and not the voice gets the patch.
    child<QComboBox>(page.data(), "comboBox")->setCurrentIndex(0);
    AudioWaveformWidget* inputWave = page->rowItem(page->inputTable(), 0)->waveformWidget();
    inputWave->setSelectedPixelRange({inputWave->timeToPixels(start), inputWave->timeToPixels(end)});
    // At 50 pixels per second 1000 ms are 50 pixels, so the start comes back without loss from
    // rounding.
    QCOMPARE(page->findSelectedRange(page->inputTable()).start, start);
    AudioWaveformWidget* target = page->rowItem(page->inputTable(), 1)->waveformWidget();
    // Made before the click, because the reload may finish while the click is still being handled.
    QSignalSpy reloaded(target, &AudioWaveformWidget::waveformCreated);
    child<QPushButton>(page.data(), "replaceSelectedButton")->click();
    QCOMPARE(child<QLabel>(page.data(), "inputOpNotifyLabel")->text(), QStringLiteral("Replace success"));
    QPushButton* replace = child<QPushButton>(page.data(), "replaceSelectedButton");
    // The button stays disabled until the patched file's waveform has been loaded again.
    QCOMPARE(replace->isEnabled(), reloaded.count() > 0);
    QVERIFY(reloaded.count() > 0 || reloaded.wait(loadTimeoutMs));
    QVERIFY(replace->isEnabled());
    QCOMPARE(target->selectedPixelRange(), qMakePair(0, 0));
    const std::vector<double> after = samplesOf(music);
    // The new file may differ in length by up to 400 samples, which is 25 ms at 16 kHz.
    QVERIFY(qAbs(int(after.size()) - int(before.size())) <= 400);
    // 320 samples, or 20 ms, on either side of a joint are left out of the comparison.
    const size_t seam = 320;
    // 16 samples make one millisecond, so 1000 ms is sample 16000. The end is cut to the file:
    // 5000 ms would be 80000, but 3 seconds hold about 48000.
    const size_t from = size_t(start) * 16;
    const size_t to = qMin(size_t(end) * 16, after.size());
    QVERIFY(rms(after, before, 0, from - seam) < 0.01);
    QVERIFY(rms(after, source, from + seam, to - seam) < 0.01);
    // Only the "inside" row has music left after the range; in the other the patch reaches the
    // end.
    if (to + seam < after.size())
        QVERIFY(rms(after, before, to + seam, qMin(after.size(), before.size())) < 0.01);

    // Once reloaded, the patched file can be patched again.
    inputWave->setSelectedPixelRange({inputWave->timeToPixels(start), inputWave->timeToPixels(end)});
    // Emptied so that the text checked next can come only from the second click.
    child<QLabel>(page.data(), "inputOpNotifyLabel")->clear();
    replace->click();
    QCOMPARE(child<QLabel>(page.data(), "inputOpNotifyLabel")->text(), QStringLiteral("Replace success"));
}

// The versions of the first input are not shown as rows of the second.
void TestSpleeterGuiPage::openingAnotherInputDuringASeparation()
{
    const QString input = newInput("first.wav");
    const QString second = newInput("second.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    const QStringList music{"/sep/music0.flac", "/sep/music1.flac", "/sep/music2.flac"};
    const QStringList voices{"/sep/voice0.flac", "/sep/voice1.flac", "/sep/voice2.flac"};
    int ticks = 0;
    // The first tick opens the second input while the separation of the first is still running;
    // the later ticks deliver the result.
    connect(&m_answer, &QTimer::timeout, this, [&] {
        if (++ticks == 1)
            page->setInputFile(second);
        else
            m_service.push(outcome(1, music, voices));
    });
    m_answer.start();
    child<QPushButton>(page.data(), "startSeparationButton")->click();
    m_answer.stop();
    QCOMPARE(page->inputTable()->rowCount(), 1);
    // The files of the first input are still downloaded beside it, so opening it later can show
    // them.
    QVERIFY(QFileInfo::exists(SpleeterGuiPage::resultFilePath(input, "vocals", 2)));
    QVERIFY(child<QPushButton>(page.data(), "startSeparationButton")->isEnabled());
}

void TestSpleeterGuiPage::replaceOnAMainRowDoesNothing()
{
    const QString input = newInput("mainsel.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    const QString voice = SpleeterGuiPage::resultFilePath(input, "vocals", 0);
    const QByteArray before = contentOf(voice);
    AudioWaveformWidget* main = page->rowItem(page->inputTable(), 4)->waveformWidget();
    // A range on the main version would replace the file with itself, so the click must leave the
    // file and the notice alone.
    main->setSelectedPixelRange({10, 40});
    child<QPushButton>(page.data(), "replaceSelectedButton")->click();
    QCOMPARE(child<QLabel>(page.data(), "inputOpNotifyLabel")->text(), QString());
    QCOMPARE(contentOf(voice), before);
    // A failing ffmpeg run reports and keeps the file.
    main->setSelectedPixelRange({0, 0});
    AudioWaveformWidget* standby = page->rowItem(page->inputTable(), 5)->waveformWidget();
    standby->setSelectedPixelRange({10, 40});
    // The standby file is the source of the patch. Without it ffmpeg fails, and the main voice
    // must keep its bytes.
    QFile::remove(SpleeterGuiPage::resultFilePath(input, "vocals", 1));
    child<QPushButton>(page.data(), "replaceSelectedButton")->click();
    auto* notice = child<QLabel>(page.data(), "inputOpNotifyLabel");
    QCOMPARE(notice->text(), QStringLiteral("Replace failure"));
    QVERIFY(notice->styleSheet().contains("#ed554e"));
    QCOMPARE(contentOf(voice), before);
}

void TestSpleeterGuiPage::savingNeverReplacesAFile()
{
    const QString input = newInput("save.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    AudioWaveformItemWidget* row = page->rowItem(page->inputTable(), 4);
    const QString copy = path("saved_voice.flac");
    m_chooserAnswers << copy;
    emit row->queryDownloadFile(QString());
    // The filter has to fit the row's file, which is FLAC.
    QCOMPARE(m_choosers.last().filter, Common::fileFilter("FlacFileFilter"));
    QCOMPARE(contentOf(copy), contentOf(row->waveformWidget()->sourceFile()));
    // Other content at the chosen path shows whether the second save touches it.
    QVERIFY(writeBytes(copy, "kept"));
    m_chooserAnswers << copy;
    emit row->queryDownloadFile(QString());
    QCOMPARE(contentOf(copy), QByteArray("kept"));
    QCOMPARE(child<QLabel>(page.data(), "inputOpNotifyLabel")->text(), QStringLiteral("Save failure"));
}

void TestSpleeterGuiPage::playArguments()
{
    // The end is turned into a length: from 1500 to 4000 ms gives a start of 1.5 s and a duration
    // of 2.5 s.
    QCOMPARE(SpleeterGuiPage::playArguments("/a/b.flac", 1500, 4000),
             (QStringList{"-i", "/a/b.flac", "-ss", "00:00:01.500", "-t", "00:00:02.500", "-autoexit", "-nodisp",
                          "-seek2any", "true"}));
    // -1 for both ends plays the whole file, so neither the start nor the duration is passed.
    QCOMPARE(SpleeterGuiPage::playArguments("/a/b.flac", -1, -1),
             (QStringList{"-i", "/a/b.flac", "-autoexit", "-nodisp", "-seek2any", "true"}));
}

void TestSpleeterGuiPage::statusLinesMoveTheCursor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    // The first number is the position in seconds. It becomes whole milliseconds with the rest cut
    // off: 12.3456 gives 12345.
    QTest::newRow("status") << "12.3456 M-A: -0.000 fd=   0 aq=   12KB vq=    0KB sq=    0B f=0/0" << 12345;
    // A line without a usable position leaves the cursor at the 800 ms set by the line before it.
    QTest::newRow("nan") << "   nan M-A:    nan fd=   0 aq=    0KB vq=    0KB sq=    0B f=0/0" << 800;
    QTest::newRow("other output") << "Input #0, flac, from 'x.flac':" << 800;
}

void TestSpleeterGuiPage::statusLinesMoveTheCursor()
{
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(m_tone));
    QVERIFY(page);
    // ffplay is missing: the pair is set, nothing runs and nothing is reported.
    qputenv("PATH", "/nonexistent");
    // Chooses which row's cursor the status lines move, so it has to come before them.
    page->playRow(page->inputTable(), 0, -1, -1);
    qputenv("PATH", m_path);
    AudioWaveformWidget* wave = page->rowItem(page->inputTable(), 0)->waveformWidget();
    // Puts the cursor at 800 ms, a value that tells an ignored line from one read as zero.
    page->readFFplayOutput(2, "0.8 M-A: 0 fd=0 aq=0KB vq=0KB sq=0B f=0/0");
    page->readFFplayOutput(2, line);
    QCOMPARE(wave->playTime(), cursor);
    QVERIFY(m_boxes.isEmpty());
}

void TestSpleeterGuiPage::zoomStopsAtItsLimitsAndKeepsTheCentre()
{
    const QString input = newInput("long.wav");
    // 180 seconds at 50 pixels per second are 9000 pixels, enough to scroll and to put the
    // sixtieth second in the centre.
    QVERIFY(makeLavfiMedia(input, {"-f", "lavfi", "-i", "sine=f=440:r=8000:d=180", "-c:a", "pcm_s16le"}));
    QScopedPointer<SpleeterGuiPage> page(pageWithInput(input));
    QVERIFY(page);
    page->show();
    // The width of the viewport is used below and is settled only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(page.data()));
    QTableWidget* table = page->inputTable();
    QScrollBar* bar = table->horizontalScrollBar();
    const int width = table->viewport()->width();
    // The time under the middle of the view: the scroll position plus half the width, divided by
    // the scale.
    const auto centreMs = [&] { return int((bar->value() + width / 2) * 1000.0 / page->tableHScale(table)); };
    // Second 60 lies at pixel 3000; half the view's width is taken off to bring it to the middle.
    bar->setValue(int(60000 * 50 / 1000) - width / 2);
    const int before = centreMs();
    wheel(table->viewport(), 120, Qt::ControlModifier);
    // One notch changes the scale by 10 pixels per second.
    QCOMPARE(page->tableHScale(table), 60.0f);
    // 50 ms are 3 pixels at the new scale, which leaves room for whole-pixel scroll positions.
    QVERIFY2(qAbs(centreMs() - before) <= 50, qPrintable(QString("%1 vs %2").arg(centreMs()).arg(before)));
    // Far more notches than the range has steps, so the scale must stop at 80, and at 20 on the
    // way back.
    for (int i = 0; i < 100; ++i)
        wheel(table->viewport(), 120, Qt::ControlModifier);
    QCOMPARE(page->tableHScale(table), 80.0f);
    QCOMPARE(page->rowItem(table, 0)->hScale(), 80.0f);
    for (int i = 0; i < 100; ++i)
        wheel(table->viewport(), -120, Qt::ControlModifier);
    QCOMPARE(page->tableHScale(table), 20.0f);
    // Without Ctrl the wheel scrolls and leaves the scale.
    wheel(table->viewport(), -120, Qt::NoModifier);
    QCOMPARE(page->tableHScale(table), 20.0f);
}

void TestSpleeterGuiPage::mixesTracksVideoAndSubtitle()
{
    const QString input = newInput("mix.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    QStringList shown;
    // Records the file instead of opening a folder window during the test.
    page->setShowInFolder([&](const QString& file) { shown << file; });
    // Fills and checks both output rows: input row 4 is voice version 0 and row 1 is music version
    // 0.
    page->dropInputWave(4, 0);
    page->dropInputWave(1, 0);
    const QString video = path("mixvideo.mp4");
    QVERIFY(makeLavfiMedia(video, {"-f", "lavfi", "-i", "color=c=black:s=160x90:d=2", "-c:v", "mpeg4"}));
    const QString srt = path("mix.srt");
    // The subtitle covers the full 2 seconds, so the frame taken at second 1 must show it.
    QVERIFY(writeBytes(srt, "1\n00:00:00,000 --> 00:00:02,000\nHELLO\n"));
    child<QLineEdit>(page.data(), "videoPathEdit")->setText(video);
    child<QLineEdit>(page.data(), "subtitlePathEdit")->setText(srt);
    const QString output = path("mixed.mp4");
    child<QLineEdit>(page.data(), "outputEdit")->setText(output);
    child<QPushButton>(page.data(), "synthesisOutputPushButton")->click();
    QCOMPARE(child<QLabel>(page.data(), "progressNotifyLabel")->text(), QStringLiteral("Synthesis success"));
    QCOMPARE(shown, QStringList{output});
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type,channels", "-of", "csv=p=0", output});
    QVERIFY(probe.waitForFinished(30000));
    QStringList streams = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One line per stream: a picture and a single sound stream, so the two tracks were mixed and
    // not stored side by side.
    QCOMPARE(streams.size(), 2);
    // Both tones are in the sound: the amix of voice and music.
    const std::vector<double> mixed = samplesOf(output);
    const std::vector<double> voice = samplesOf(SpleeterGuiPage::resultFilePath(input, "vocals", 0));
    const std::vector<double> music = samplesOf(SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
    QVERIFY(mixed.size() > 16000 && voice.size() > 16000 && music.size() > 16000);
    // One second at 16 kHz.
    std::vector<double> sum(16000);
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = voice[i] + music[i];
    // The comparison runs from 0.1 to 0.9 s, clear of both ends. The sum of the tones must fit
    // better than the voice alone, which proves that the music is in there.
    QVERIFY(rms(mixed, sum, 1600, 14400) < rms(mixed, voice, 1600, 14400));
    QVERIFY(rms(mixed, sum, 1600, 14400) < 0.1);
    // The subtitle is burnt in: the picture is no longer plain black.
    const QString frame = path("mixed_frame.png");
    QVERIFY(makeLavfiMedia(frame, {"-ss", "1", "-i", output, "-frames:v", "1"}));
    QImage picture(frame);
    QVERIFY(!picture.isNull());
    int bright = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            bright += qGray(picture.pixel(x, y)) > 80 ? 1 : 0;
    QVERIFY(bright > 10);
}

void TestSpleeterGuiPage::loneMusicIsCopied()
{
    const QString input = newInput("lone.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    page->setShowInFolder([](const QString&) {});
    // Row 2 is the second music version, whose file is compared at the end.
    page->dropInputWave(2, 0);
    // A voice file opened into its row stays out while the row is unchecked.
    AudioWaveformItemWidget* voice = page->rowItem(page->outputTable(), 0);
    m_chooserAnswers << SpleeterGuiPage::resultFilePath(input, "vocals", 0);
    // Set before the signal below, which starts the loading.
    QSignalSpy loaded(voice->waveformWidget(), &AudioWaveformWidget::waveformCreated);
    emit voice->queryOpenFile();
    QVERIFY(loaded.wait(loadTimeoutMs));
    // Opening a file by the chooser loads it without checking the row, unlike a drop from the
    // input table.
    QVERIFY(!voice->isChecked());
    const QString output = path("lone_out.flac");
    child<QLineEdit>(page.data(), "outputEdit")->setText(output);
    child<QPushButton>(page.data(), "synthesisOutputPushButton")->click();
    // Equal bytes mean that the one checked track was copied and not encoded again.
    QCOMPARE(contentOf(output), contentOf(SpleeterGuiPage::resultFilePath(input, "accompaniment", 1)));
}

void TestSpleeterGuiPage::mixRefusals_data()
{
    QTest::addColumn<bool>("track");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no track") << false << "/tmp/x.wav" << "Please select at least one track for synthesis" << "";
    // An output name made of spaces counts as empty.
    QTest::newRow("no output") << true << "  " << "The output file cannot be empty" << "";
    // "gone" is a marker that the test replaces with a real path after it has removed the track's
    // file.
    QTest::newRow("gone track") << true << "gone" << "" << "Synthesis failed";
}

void TestSpleeterGuiPage::mixRefusals()
{
    QFETCH(bool, track);
    QFETCH(QString, output);
    QFETCH(QString, box);
    QFETCH(QString, notice);
    const QString input = newInput("refuse.wav");
    QScopedPointer<SpleeterGuiPage> page(pageWithResults(input));
    QVERIFY(page);
    QStringList shown;
    page->setShowInFolder([&](const QString& file) { shown << file; });
    if (track)
        page->dropInputWave(1, 0);
    // The file goes after its row was filled, so the page still counts the track as chosen and the
    // mix itself has to fail.
    if (output == "gone") {
        QFile::remove(SpleeterGuiPage::resultFilePath(input, "accompaniment", 0));
        output = path("gone_out.wav");
    }
    child<QLineEdit>(page.data(), "outputEdit")->setText(output);
    child<QPushButton>(page.data(), "synthesisOutputPushButton")->click();
    // Refusals known beforehand come as a message box and leave the notice empty; a mix that fails
    // while running sets the notice and shows no box.
    QCOMPARE(m_boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(child<QLabel>(page.data(), "progressNotifyLabel")->text(), notice);
    QVERIFY(shown.isEmpty());
    // The button must be usable again after a refusal as well as after a failure.
    QVERIFY(child<QPushButton>(page.data(), "synthesisOutputPushButton")->isEnabled());
}

QTEST_MAIN(TestSpleeterGuiPage)
#include "tst_spleeterguipage.moc"
