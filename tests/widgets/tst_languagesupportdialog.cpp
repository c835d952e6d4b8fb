// Which languages and accents each guide link lists, how a search narrows them, and how they are
// spread over the four columns.

#include "core/common_files.h"
#include "widgets/languagesupportdialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

class TestLanguageSupportDialog : public QObject {
    Q_OBJECT

private slots:
    void unfilteredLists_data();
    void unfilteredLists();
    void accentHalves_data();
    void accentHalves();
    void languageCellsAreGreyOnTheirFirstAccent();
    void searches_data();
    void searches();
    void shortNameResultFillsOnePageFirst();
    void typingAloneChangesNothingEnterSearches();
    void headersAndColumns_data();
    void headersAndColumns();
    void formAndStyle();

private:
    static QTableView* table(LanguageSupportDialog& dialog);
    static QString cell(LanguageSupportDialog& dialog, int row, int column);
    static QStringList rowTexts(LanguageSupportDialog& dialog, int row);
    static void search(LanguageSupportDialog& dialog, const QString& text, int pageStep = 10);
};

QTableView* TestLanguageSupportDialog::table(LanguageSupportDialog& dialog)
{
    return dialog.findChild<QTableView*>(QStringLiteral("tableView"));
}

QString TestLanguageSupportDialog::cell(LanguageSupportDialog& dialog, int row, int column)
{
    const QAbstractItemModel* model = table(dialog)->model();
    return model->index(row, column).data().toString();
}

QStringList TestLanguageSupportDialog::rowTexts(LanguageSupportDialog& dialog, int row)
{
    QStringList texts;
    for (int column = 0; column < 4; ++column)
        texts << cell(dialog, row, column);
    return texts;
}

// The layout reads the page step the view's last layout left; a hidden view keeps what is set.
void TestLanguageSupportDialog::search(LanguageSupportDialog& dialog, const QString& text,
                                       int pageStep)
{
    table(dialog)->verticalScrollBar()->setPageStep(pageStep);
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(text);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("searchButton")),
                      Qt::LeftButton);
}

void TestLanguageSupportDialog::unfilteredLists_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QStringList>("lastRow");
    const QString none;
    QTest::newRow("19 speech") << 19 << 69
                               << QStringList{"Chinese", "Mandarin", "Italian", "Italy"}
                               << QStringList{none, "Switzerland", none, none};
    QTest::newRow("20 translation")
        << 20 << 36 << QStringList{"Chinese(Simplified)", "Fiji", "Malian", "Indonesian Sunda"}
        << QStringList{"Filipino", "Margash", "Sesoto", none};
    QTest::newRow("21 screen text")
        << 21 << 16 << QStringList{"Chinese (Simplified)", "Norwegian", "Slovak", "Persian"}
        << QStringList{"Pashto", "Sinhalese", "Macedonian", "Catalan"};
    QTest::newRow("22 translation")
        << 22 << 36 << QStringList{"Chinese(Simplified)", "Fiji", "Malian", "Indonesian Sunda"}
        << QStringList{"Filipino", "Margash", "Sesoto", none};
    QTest::newRow("23 time proofreading") << 23 << 19
                                          << QStringList{"Chinese", "Greek", "Kannada", "Latvia"}
                                          << QStringList{"Polish", "Punjabi", "Slovakia", none};
    QTest::newRow("24 dubbing") << 24 << 72
                                << QStringList{"Chinese", "Mandarin", "Italian", "Italy"}
                                << QStringList{none, "Switzerland", none, none};
    QTest::newRow("5 other") << 5 << 19 << QStringList{"Chinese", "Greek", "Kannada", "Latvia"}
                             << QStringList{"Polish", "Punjabi", "Slovakia", none};
}

void TestLanguageSupportDialog::unfilteredLists()
{
    QFETCH(int, link);
    QFETCH(int, rows);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, lastRow);
    LanguageSupportDialog dialog{GuideSubLinkType(link)};
    QCOMPARE(table(dialog)->model()->rowCount(), rows);
    QCOMPARE(table(dialog)->model()->columnCount(), 4);
    QCOMPARE(rowTexts(dialog, 0), firstRow);
    QCOMPARE(rowTexts(dialog, rows - 1), lastRow);
}

void TestLanguageSupportDialog::accentHalves_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("germanRow");
    QTest::addColumn<int>("welshRow");
    QTest::newRow("speech") << 19 << 66 << 66;
    QTest::newRow("dubbing") << 24 << 69 << 66;
}

// The left half ends with German, the right one runs from Italian to Welsh.
void TestLanguageSupportDialog::accentHalves()
{
    QFETCH(int, link);
    QFETCH(int, germanRow);
    QFETCH(int, welshRow);
    LanguageSupportDialog dialog{GuideSubLinkType(link)};
    QCOMPARE(cell(dialog, germanRow, 0), QStringLiteral("German"));
    QCOMPARE(cell(dialog, 3, 0), QStringLiteral("English"));
    QCOMPARE(cell(dialog, welshRow, 2), QStringLiteral("Welsh"));
    QCOMPARE(cell(dialog, welshRow, 3), QStringLiteral("Welsh"));
    QVERIFY(cell(dialog, welshRow + 1, 2).isEmpty());
    int leftLanguages = 0;
    int rightLanguages = 0;
    for (int row = 0; row < table(dialog)->model()->rowCount(); ++row) {
        leftLanguages += cell(dialog, row, 0).isEmpty() ? 0 : 1;
        rightLanguages += cell(dialog, row, 2).isEmpty() ? 0 : 1;
    }
    QCOMPARE(leftLanguages, 13);
    QCOMPARE(rightLanguages, link == 19 ? 59 : 60);
}

void TestLanguageSupportDialog::languageCellsAreGreyOnTheirFirstAccent()
{
    LanguageSupportDialog dialog{GuideSubLinkType(19)};
    const QAbstractItemModel* model = table(dialog)->model();
    const QBrush grey = model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>();
    QCOMPARE(grey.color(), QColor(QStringLiteral("#636363")));
    QCOMPARE(grey.style(), Qt::SolidPattern);
    QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(0, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), grey.color());
    QVERIFY(!model->index(68, 2).data(Qt::BackgroundRole).isValid());
    LanguageSupportDialog names{GuideSubLinkType(20)};
    QVERIFY(!table(names)->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
}

void TestLanguageSupportDialog::searches_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    const QString none;
    QTest::newRow("Spain") << 19 << QStringLiteral("Spain")
                           << QList<QStringList>{{"Spanish", "Spain", none, none},
                                                 {"Galician", "Spain", none, none},
                                                 {"Catalan", "Spain", none, none},
                                                 {"Basque", "Spain", none, none}};
    QTest::newRow("India") << 19 << QStringLiteral("India")
                           << QList<QStringList>{{"English", "India", "Telugu", "India"},
                                                 {"Hindi", "India", "Punjabi", "India"},
                                                 {"Urdu", "India", "Kannada", "India"},
                                                 {"Gujarati", "India", "Malayalam", "India"},
                                                 {"Tamil", "India", "Marathi", "India"},
                                                 {"Bengali", "India", none, none}};
    QTest::newRow("Kenya trimmed") << 24 << QStringLiteral("  Kenya ")
                                   << QList<QStringList>{{"English", "Kenya", none, none},
                                                         {"Swahili", "Kenya", none, none}};
    QTest::newRow("Chinese names")
        << 20 << QStringLiteral("Chinese")
        << QList<QStringList>{{"Chinese(Simplified)", none, none, none},
                              {"Chinese(Traditional)", none, none, none}};
    for (int link = 19; link <= 24; ++link)
        QTest::addRow("english %d", link) << link << QStringLiteral("english")
                                          << QList<QStringList>{};
}

void TestLanguageSupportDialog::searches()
{
    QFETCH(int, link);
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    LanguageSupportDialog dialog{GuideSubLinkType(link)};
    search(dialog, text);
    QCOMPARE(table(dialog)->model()->rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(rowTexts(dialog, row), rows.at(row));
}

void TestLanguageSupportDialog::shortNameResultFillsOnePageFirst()
{
    LanguageSupportDialog dialog{GuideSubLinkType(20)};
    search(dialog, QStringLiteral("Chinese"), 1);
    QCOMPARE(table(dialog)->model()->rowCount(), 1);
    QCOMPARE(rowTexts(dialog, 0),
             (QStringList{"Chinese(Simplified)", "Chinese(Traditional)", QString(), QString()}));

    search(dialog, QStringLiteral("an"));
    QCOMPARE(table(dialog)->model()->rowCount(), 14);
    QVERIFY(!cell(dialog, 13, 3).isEmpty() || !cell(dialog, 13, 2).isEmpty());
    search(dialog, QStringLiteral("ian"));
    QCOMPARE(table(dialog)->model()->rowCount(), 10);
    for (int row = 0; row < 10; ++row)
        QCOMPARE(cell(dialog, row, 3).isEmpty(), row >= 2);
    QVERIFY(!cell(dialog, 9, 2).isEmpty());

    LanguageSupportDialog accents{GuideSubLinkType(19)};
    search(accents, QStringLiteral("Arab"));
    QCOMPARE(table(accents)->model()->rowCount(), 16);
    QCOMPARE(cell(accents, 0, 0), QStringLiteral("Arabic"));
    for (int row = 0; row < 16; ++row)
        QVERIFY(cell(accents, row, 2).isEmpty() && cell(accents, row, 3).isEmpty());
}

void TestLanguageSupportDialog::typingAloneChangesNothingEnterSearches()
{
    LanguageSupportDialog dialog{GuideSubLinkType(19)};
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int rows = table(dialog)->model()->rowCount();
    QTest::keyClicks(edit, QStringLiteral("Spain"));
    QCOMPARE(table(dialog)->model()->rowCount(), rows);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(table(dialog)->model()->rowCount(), 4);
    QVERIFY(dialog.isVisible());
}

void TestLanguageSupportDialog::headersAndColumns_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("accents") << 19
                             << QStringList{"Language", "Accent", "Language", "Accent"};
    QTest::newRow("names") << 21
                           << QStringList{"Language", "Language", "Language", "Language"};
}

void TestLanguageSupportDialog::headersAndColumns()
{
    QFETCH(int, link);
    QFETCH(QStringList, headers);
    LanguageSupportDialog dialog{GuideSubLinkType(link)};
    QTableView* view = table(dialog);
    QStringList shown;
    for (int column = 0; column < 4; ++column)
        shown << view->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shown, headers);
    const bool accents = link == 19;
    QHeaderView* header = view->horizontalHeader();
    for (int column = 0; column < 4; ++column) {
        const bool fixed = accents && column % 2 == 0;
        QCOMPARE(header->sectionResizeMode(column),
                 fixed ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (!fixed)
            continue;
        // At least 80, and wide enough for every name in it.
        QVERIFY(header->sectionSize(column) >= 80);
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString name = view->model()->index(row, column).data().toString();
            QVERIFY2(view->fontMetrics().horizontalAdvance(name) + 4 <= header->sectionSize(column),
                     qPrintable(name));
        }
    }
    QVERIFY(view->verticalHeader()->isHidden());
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 35);
    QVERIFY(!view->showGrid());
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// With the application's style sheet, as the program shows it. ZORVUE_SCREENSHOT_DIR keeps a
// picture of it for a reviewer.
void TestLanguageSupportDialog::formAndStyle()
{
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    LanguageSupportDialog dialog{GuideSubLinkType(19)};
    QCOMPARE(dialog.windowTitle(), QStringLiteral("View all"));
    QCOMPARE(dialog.size(), QSize(488, 575));
    QVERIFY(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->placeholderText(),
             QStringLiteral("Please enter a language name"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("searchButton"));
    QVERIFY(button->width() >= 70);
    QVERIFY(button->height() >= 26);
    const QString folder = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(dialog.grab().save(folder + QStringLiteral("/languagesupportdialog.png")));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestLanguageSupportDialog)
#include "tst_languagesupportdialog.moc"
