/*
 * Checks the dialog that builds a list of ffmpeg arguments in one of two ways: from its controls,
 * or from text typed in custom mode. The controls feed a text box, and customArgs() returns the
 * same arguments as a list; setArgs() goes the other way and falls back on custom mode when the
 * controls can't express a list. The chosen video file matters too, since its pixel format can
 * remove the profile. Just the tests of that rule need ffmpeg and ffprobe, so the rest run without
 * them.
 */
#include "Frames/video/advvideomakesettingdialog.h"

#include "../support/lavfimedia.h"
#include "../support/namedchild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString shownText(AdvVideoMakeSettingDialog& dialog)
{
    return child<QPlainTextEdit>(&dialog, "paramsEdit")->toPlainText();
}

// Selects by the data of an entry and not by its label. The type has to fit the stored data, so
// the deinterlace box gets an int and the others a string. Data that isn't in the box gives index
// -1, which leaves nothing selected.
void selectData(AdvVideoMakeSettingDialog& dialog, const char* combo, const QVariant& data)
{
    auto* box = child<QComboBox>(&dialog, combo);
    box->setCurrentIndex(box->findData(data));
}

} // namespace

class TestAdvVideoMakeSettingDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsBuildTheirList_data();
    void controlsBuildTheirList();
    void profileNeedsAnEightBitOutput_data();
    void profileNeedsAnEightBitOutput();
    void splitArguments_data();
    void splitArguments();
    void setArgs_data();
    void setArgs();
    void customListSurvivesCallerChanges();
    void turningCustomOffDiscardsTypedText();
    void pixelFormatResource();

private:
    QTemporaryDir folder;
    // Stays empty when the media tools are missing, and the test that needs the clips takes that
    // as its sign to skip.
    QString tenBit;
    QString twelveBit;
};

void TestAdvVideoMakeSettingDialog::initTestCase()
{
    QVERIFY(folder.isValid());
    // Returns and doesn't skip, because a skip here would take the tests that need no media with
    // it.
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        return;
    tenBit = folder.filePath("ten.mkv");
    twelveBit = folder.filePath("twelve.mkv");
    // FFV1 is lossless and keeps 10-bit and 12-bit formats as they are, so each clip has exactly
    // the format its name promises. At 5 frames per second, 0.4 seconds is two frames.
    const QStringList source{"-f", "lavfi", "-i", "testsrc=size=64x64:rate=5:duration=0.4", "-c:v", "ffv1"};
    QVERIFY(makeLavfiMedia(tenBit, source + QStringList{"-pix_fmt", "yuv420p10le"}));
    QVERIFY(makeLavfiMedia(twelveBit, source + QStringList{"-pix_fmt", "yuv420p12le"}));
}

void TestAdvVideoMakeSettingDialog::controlsBuildTheirList_data()
{
    QTest::addColumn<int>("deinterlace");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QString>("threads");
    QTest::addColumn<bool>("dual");
    QTest::addColumn<bool>("profileLevelEnabled");
    QTest::addColumn<QString>("text");

    QTest::newRow("new dialog") << 0 << "" << "high" << "" << "yuv420p" << "" << false << true
                                << "-profile:v high -pix_fmt yuv420p";
    QTest::newRow("every control") << 2 << "25" << "main" << "4.1" << "yuv422p" << "4" << true << true
                                   << "-bwdif -r 25 -profile:v main -level 4.1 -pix_fmt yuv422p -threads 4 -ac 2";
    QTest::newRow("yadif, decimal rate") << 3 << "23.976" << "" << "" << "" << "" << false << true
                                         << "-yadif -r 23.976";
    // Neither this fraction nor the decimal comma below gives an -r option, while 23.976 above
    // does. The other columns are empty, so the whole text is.
    QTest::newRow("fraction rate") << 0 << "30000/1001" << "" << "" << "" << "" << false << true << "";
    QTest::newRow("decimal comma") << 0 << "29,97" << "" << "" << "" << "" << false << true << "";
    // With no video file set the profile stays even for a 10-bit format; compare the 10-bit format
    // with a 12-bit source in the next table, where it goes.
    QTest::newRow("10-bit format without a source") << 0 << "" << "high" << "" << "yuv420p10le" << "" << false
                                                    << true << "-profile:v high -pix_fmt yuv420p10le";
    // Switching the pair off removes both options, though both boxes still have a choice.
    QTest::newRow("profile and level switched off") << 0 << "" << "high" << "3.1" << "yuv420p" << "" << false
                                                    << false << "-pix_fmt yuv420p";
}

void TestAdvVideoMakeSettingDialog::controlsBuildTheirList()
{
    QFETCH(int, deinterlace);
    QFETCH(QString, rate);
    QFETCH(QString, profile);
    QFETCH(QString, level);
    QFETCH(QString, pixelFormat);
    QFETCH(QString, threads);
    QFETCH(bool, dual);
    QFETCH(bool, profileLevelEnabled);
    QFETCH(QString, text);

    AdvVideoMakeSettingDialog dialog;
    selectData(dialog, "deinterlaceCombo", deinterlace);
    if (!rate.isEmpty()) {
        // The rate counts once this box is on the entry with data 1. Rows without a rate leave it
        // alone and expect no -r.
        selectData(dialog, "frameRateTypeCombo", 1);
        child<QComboBox>(&dialog, "frameRateValueCombo")->setCurrentText(rate);
    }
    selectData(dialog, "profileCombo", profile);
    selectData(dialog, "levelCombo", level);
    selectData(dialog, "pixFmtCombo", pixelFormat);
    selectData(dialog, "threadCombo", threads);
    child<QCheckBox>(&dialog, "dualSoundCheck")->setChecked(dual);
    dialog.setProfileLevelEnabled(profileLevelEnabled);
    QCOMPARE(shownText(dialog), text);
    // Splitting at blanks is enough here because none of the expected values contains one.
    QCOMPARE(dialog.customArgs(), text.split(' ', Qt::SkipEmptyParts));
}

void TestAdvVideoMakeSettingDialog::profileNeedsAnEightBitOutput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<bool>("profileKept");

    // The chosen format outranks the source: a 10-bit clip loses the profile with the automatic
    // format and keeps it with yuv420p.
    QTest::newRow("10-bit source, auto format") << "ten" << "" << false;
    // Not the same result as for 10 bits: with the automatic format, a 12-bit source keeps the
    // profile.
    QTest::newRow("12-bit source, auto format") << "twelve" << "" << true;
    QTest::newRow("10-bit source, 8-bit format") << "ten" << "yuv420p" << true;
    QTest::newRow("12-bit source, 10-bit format") << "twelve" << "yuv420p10le" << false;
    QTest::newRow("12-bit source, 16-bit format") << "twelve" << "yuv444p16be" << false;
    // A file that can't be read gives no reason to drop the profile.
    QTest::newRow("missing source") << "missing" << "" << true;
}

void TestAdvVideoMakeSettingDialog::profileNeedsAnEightBitOutput()
{
    QFETCH(QString, source);
    QFETCH(QString, pixelFormat);
    QFETCH(bool, profileKept);
    if (tenBit.isEmpty())
        QSKIP("ffmpeg is not installed");
    const QString path = source == "ten" ? tenBit : source == "twelve" ? twelveBit : folder.filePath("none.mkv");

    AdvVideoMakeSettingDialog dialog;
    selectData(dialog, "pixFmtCombo", pixelFormat);
    dialog.setVideoFile(path);
    // The profile expected here is the one a new dialog starts with, so the test doesn't select
    // any.
    QCOMPARE(dialog.customArgs().contains("-profile:v"), profileKept);
}

void TestAdvVideoMakeSettingDialog::splitArguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");

    // Blanks in a row and at the end make no empty arguments.
    QTest::newRow("plain words") << "-vf  scale=1:2 " << QStringList{"-vf", "scale=1:2"};
    QTest::newRow("quotes at the start") << "\"a b\" c" << QStringList{"a b", "c"};
    QTest::newRow("quotes after blanks") << "-metadata \"title=x y\" -y" << QStringList{"-metadata", "title=x y", "-y"};
    // A quote groups words only where an argument begins; inside a word it is an ordinary
    // character, so the blank after b still splits.
    QTest::newRow("quote inside a word") << "a\"b c\"" << QStringList{"a\"b", "c\""};
    // Quotes are the way to pass an empty argument on purpose.
    QTest::newRow("empty quotes") << "-x \"\" -y" << QStringList{"-x", "", "-y"};
    // Only the blank separates; tabs and line breaks stay part of the argument.
    QTest::newRow("tab inside a word") << "a\tb c" << QStringList{"a\tb", "c"};
    QTest::newRow("line break inside a word") << "a\nb c" << QStringList{"a\nb", "c"};
    // Without a closing quote the opening one is kept as text and the blanks split as usual.
    QTest::newRow("unbalanced quote") << "-x \"a b" << QStringList{"-x", "\"a", "b"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestAdvVideoMakeSettingDialog::splitArguments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(AdvVideoMakeSettingDialog::splitArguments(text), arguments);
}

void TestAdvVideoMakeSettingDialog::setArgs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("profile");

    QTest::newRow("empty list") << QStringList{} << false << "" << "";
    // The option goes together with its value mp4, and that alone doesn't switch to custom mode.
    QTest::newRow("-f drops out") << QStringList{"-f", "mp4", "-threads", "4"} << false << "-threads 4" << "";
    QTest::newRow("known options") << QStringList{"-yadif", "-r", "25", "-profile:v", "baseline", "-level", "3.0", "-ac", "2"}
                                   << false << "-yadif -r 25 -profile:v baseline -level 3.0 -ac 2" << "baseline";
    // One option without a control turns the whole list custom, including -threads 2, which has a
    // control of its own.
    QTest::newRow("unknown option") << QStringList{"-vf", "hflip", "-threads", "2"} << true << "-vf hflip -threads 2"
                                    << "";
    // The box shows quotes around the value so that splitting the text again gives back one
    // argument; the list itself must come back without them.
    QTest::newRow("value with a blank") << QStringList{"-metadata", "title=a b"} << true << "-metadata \"title=a b\""
                                        << "";
    // A profile the box doesn't offer leaves it on "high", the choice of a new dialog. The pixel
    // format is not in the list and is cleared, so no -pix_fmt follows.
    QTest::newRow("unmatched profile keeps the box") << QStringList{"-profile:v", "nope"} << false
                                                     << "-profile:v high" << "high";
}

void TestAdvVideoMakeSettingDialog::setArgs()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, custom);
    QFETCH(QString, text);
    QFETCH(QString, profile);

    AdvVideoMakeSettingDialog dialog;
    dialog.setArgs(arguments);
    QCOMPARE(child<QCheckBox>(&dialog, "customArgsCheck")->isChecked(), custom);
    QCOMPARE(child<QGroupBox>(&dialog, "knownArgsGroup")->isEnabled(), !custom);
    QCOMPARE(shownText(dialog), text);
    QCOMPARE(child<QComboBox>(&dialog, "profileCombo")->currentData().toString(), profile);
    // Compared for custom lists alone, since a list taken over by the controls can come back
    // changed, as when -f drops out.
    if (custom)
        QCOMPARE(dialog.customArgs(), arguments);
}

void TestAdvVideoMakeSettingDialog::customListSurvivesCallerChanges()
{
    AdvVideoMakeSettingDialog dialog;
    dialog.setVideoFile(QStringLiteral("/first/clip.mp4"));
    // Custom mode has to come first; the caller's three changes below are then remembered but must
    // not touch the typed text.
    child<QCheckBox>(&dialog, "customArgsCheck")->setChecked(true);
    child<QPlainTextEdit>(&dialog, "paramsEdit")->setPlainText(QStringLiteral("-tune film -crf 20"));
    dialog.setVideoFile(QStringLiteral("/second/clip.mp4"));
    dialog.setProfileLevelEnabled(false);
    dialog.setForcedPixelFormat(QStringLiteral("yuv422p10le"));
    QCOMPARE(dialog.customArgs(), (QStringList{"-tune", "film", "-crf", "20"}));
    QCOMPARE(dialog.videoFile(), QStringLiteral("/second/clip.mp4"));

    // Leaving custom mode rebuilds from the stored choices.
    child<QCheckBox>(&dialog, "customArgsCheck")->setChecked(false);
    // All the changes made during custom mode show up now: the profile is gone because it was
    // switched off, and the forced format replaces yuv420p.
    QCOMPARE(shownText(dialog), QStringLiteral("-pix_fmt yuv422p10le"));
}

void TestAdvVideoMakeSettingDialog::turningCustomOffDiscardsTypedText()
{
    AdvVideoMakeSettingDialog dialog;
    auto* custom = child<QCheckBox>(&dialog, "customArgsCheck");
    custom->setChecked(true);
    QVERIFY(!child<QPlainTextEdit>(&dialog, "paramsEdit")->isReadOnly());
    // Custom mode starts from the generated text, so the user edits it and doesn't begin with an
    // empty box.
    QCOMPARE(shownText(dialog), QStringLiteral("-profile:v high -pix_fmt yuv420p"));
    child<QPlainTextEdit>(&dialog, "paramsEdit")->setPlainText(QStringLiteral("-an"));
    custom->setChecked(false);
    // The controls never saw -an, so rebuilding from them loses it.
    QCOMPARE(shownText(dialog), QStringLiteral("-profile:v high -pix_fmt yuv420p"));

    dialog.resetArgs();
    QCOMPARE(shownText(dialog), QString());
    // A reset empties the list, but naming a video file afterwards brings back the starting
    // choices, even for a path that doesn't exist.
    dialog.setVideoFile(QStringLiteral("/some/clip.mp4"));
    QCOMPARE(shownText(dialog), QStringLiteral("-profile:v high -pix_fmt yuv420p"));
}

void TestAdvVideoMakeSettingDialog::pixelFormatResource()
{
    QFile file(QStringLiteral(":/data/pixel_formats.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> names = bytes.split('\n');
    // Splitting at line breaks gives one item per name because the file doesn't end with one; a
    // break at the end would add an empty 188th item.
    QCOMPARE(names.size(), 187);
    QVERIFY(!bytes.endsWith('\n'));
    // The lines end in CR LF, so a CR stays on a name after the split and the reader has to strip
    // it; the last name has none.
    QCOMPARE(names.first(), QByteArray("yuv420p\r"));
    QCOMPARE(names.last(), QByteArray("grayf32le"));
    AdvVideoMakeSettingDialog dialog;
    // The 187 names and one more entry, the automatic choice with empty data that the tests above
    // select.
    QCOMPARE(child<QComboBox>(&dialog, "pixFmtCombo")->count(), 188);
}

QTEST_MAIN(TestAdvVideoMakeSettingDialog)
#include "tst_advvideomakesettingdialog.moc"
