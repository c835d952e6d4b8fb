#include "core/globalsettings.h"
#include "table/subtitlesortproxymodel.h"
#include "table/subtitletablemodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

namespace {

// A two-language film of `lines` lines, split into three parts.
SubtitleData film(int lines)
{
    SubtitleData data;
    data.primaryPart.id = QStringLiteral("1");
    SubCtx::SubtitlePart second;
    second.id = QStringLiteral("2");
    SubCtx::SubtitlePart third;
    third.id = QStringLiteral("3");
    for (int i = 0; i < lines; ++i) {
        SubtitleDialog line;
        line.start = i * 2000;
        line.end = i * 2000 + 1500 + (i % 7) * 200;
        line.ext.translation = QStringLiteral("translation %1").arg(i);
        line.ext.original = QStringLiteral("original %1\nsecond line").arg(i);
        line.dubTrans.status = i % 4;
        (i < lines / 3 ? data.primaryPart.dialogs
                       : i < 2 * lines / 3 ? second.dialogs : third.dialogs) << line;
    }
    data.parts << second << third;
    return data;
}

// The tester's findings, gathered from its warnings: its Qt Test mode formats a message for
// every check it passes, which takes minutes over a model this size.
QStringList g_findings;
QtMessageHandler g_previousHandler = nullptr;

void collectFindings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "qt.modeltest") == 0)
        g_findings << message;
    else
        g_previousHandler(type, context, message);
}

} // namespace

// Gathers the tester's findings of one test and hands them over at its end.
struct FindingsLog {
    FindingsLog()
    {
        g_findings.clear();
        g_previousHandler = qInstallMessageHandler(collectFindings);
    }
    ~FindingsLog() { qInstallMessageHandler(g_previousHandler); }
    QStringList findings() const { return g_findings; }
};

QStringList partIds(const SubtitleData& data)
{
    QStringList ids{data.primaryPart.id};
    for (const SubCtx::SubtitlePart& part : data.parts)
        ids << part.id;
    return ids;
}

class TestSubtitleTableModelTester : public QObject {
    Q_OBJECT

private slots:
    void init() { GlobalSettings::instance()->translationProperty.translationLineFirst = true; }

    void modes_data()
    {
        QTest::addColumn<bool>("partsMode");
        QTest::newRow("plain") << false;
        QTest::newRow("parts") << true;
    }

    // The tester walks the whole model on every signal, so the film is loaded, cleared and
    // loaded again under it; the edits are tried on a short document below.
    void loadsAFilm_data() { modes_data(); }

    void loadsAFilm()
    {
        QFETCH(bool, partsMode);
        const FindingsLog log;
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        const QAbstractItemModelTester tester(&model, kMode);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(SubtitleTableModel::FromColumn);
        const QAbstractItemModelTester proxyTester(&proxy, kMode);

        const SubtitleData data = film(10000);
        model.load(data);
        QCOMPARE(model.rowCount(), partsMode ? 10000 : data.primaryPart.dialogs.size());
        QCOMPARE(proxy.rowCount(), model.rowCount());
        model.load(data);
        model.clear(0);
        QCOMPARE(proxy.rowCount(), 0);
        model.load(data);

        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(partIds(out), (QStringList{"1", "2", "3"}));
        QCOMPARE(log.findings(), QStringList());
    }

    void editsUnderTheTester_data() { modes_data(); }

    void editsUnderTheTester()
    {
        QFETCH(bool, partsMode);
        const FindingsLog log;
        SubtitleTableModel model;
        model.setPartsMode(partsMode);
        const QAbstractItemModelTester tester(&model, kMode);
        SubtitleSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(SubtitleTableModel::FromColumn);
        const QAbstractItemModelTester proxyTester(&proxy, kMode);
        model.load(film(60));

        SubtitleDialog changed = model.dialogAt(5);
        changed.start = 99999999;
        changed.end = changed.start + 10;
        model.updateDialog(5, changed);
        QCOMPARE(proxy.index(proxy.rowCount() - 1, SubtitleTableModel::FromColumn)
                     .data(SubtitleModelBase::kRawValueRole).toInt(), changed.start);
        model.insertDialog(0, changed, false, "-1");
        model.renumberRows(0);
        model.removeRows(10, 20);
        model.setOverlapHighlight(true);
        model.sort(SubtitleTableModel::IndexColumn, Qt::DescendingOrder);
        model.sortRowIndex();
        QCOMPARE(model.timeIndex().size(), model.rowCount());

        SubtitleData out;
        model.subtitleData(out, {});
        QCOMPARE(partIds(out), (QStringList{"1", "2", "3"}));
        const int rows = model.rowCount();
        model.clear(0);
        model.load(out);
        QCOMPARE(model.rowCount(), rows);
        QCOMPARE(log.findings(), QStringList());
    }

private:
    static constexpr auto kMode = QAbstractItemModelTester::FailureReportingMode::Warning;
};

QTEST_MAIN(TestSubtitleTableModelTester)
#include "tst_subtitletablemodel_tester.moc"
