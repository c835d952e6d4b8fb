/*
 * Turns a plain text draft into a dubbing script and shows that script as a table whose clips can
 * be played. The draft can be split by the service, is written out as a script file, and setting
 * that file's path in the edit loads it through textChanged. After loading, the lines live in the
 * table items and m_document keeps the rest; buildDocument joins the two again for saving.
 * m_scriptPath and m_modified decide together whether the save button and the autosave timer write
 * anything. The timer writes to a side copy, which the next load offers to use.
 */
#include "Frames/voices/texttospeechwidget.h"

#include "Frames/voices/texttospeechtabledelegate.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "document/common_dialogtext.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "media/videopreview.h"
#include "net/serverrequest_requests.h"
#include "table/subtitlemodelitem.h"
#include "widgets/clickablelabel.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dialogtextedit.h"
#include "widgets/dragdropproxy.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

// A split that has not come by then counts as a network failure; its late reply is dropped.
constexpr int kLineSplitWaitMs = 30000;

// The page writes and parses its scripts on the original side; the other pages' dub target comes
// back when the work is done.
class OriginalSideScope {
public:
    OriginalSideScope()
        : m_saved(GlobalSettings::instance()->dubTargetIsTranslation)
    {
        // The setting is global, so parsers called while the scope lives see it without being
        // told.
        GlobalSettings::instance()->dubTargetIsTranslation = false;
    }
    // Runs on early returns too, so the former value cannot be left behind.
    ~OriginalSideScope() { GlobalSettings::instance()->dubTargetIsTranslation = m_saved; }
    // A copy would write the saved value back a second time, at the end of its own life.
    OriginalSideScope(const OriginalSideScope&) = delete;
    OriginalSideScope& operator=(const OriginalSideScope&) = delete;

private:
    bool m_saved;
};

// Gives the text and colour of a dubbing status. An unlisted status gives an empty text and an
// invalid colour, which refreshRow takes as "leave the colour alone".
QPair<QString, QColor> statusLook(int status)
{
    const QColor grey(QStringLiteral("#9F9F9F"));
    switch (status) {
    case -2:
        return {QObject::tr("unknown"), grey};
    case -1:
        return {QObject::tr("No dubbing required"), grey};
    case 0:
        return {QObject::tr("not configured"), grey};
    case 1:
        return {QObject::tr("waitting"), grey};
    case 2:
        return {QObject::tr("dubbing"), QColor(QStringLiteral("#1890FF"))};
    case 3:
        return {QObject::tr("dub finished"), QColor(QStringLiteral("#00C77F"))};
    default:
        return {};
    }
}

// Both callers hold an OriginalSideScope around this call; a new caller has to do the same to
// write the original side.
QString scriptText(const SubCtx::SubtitleData& document)
{
    ZvuParser parser;
    QString text;
    parser.save(document, text, true, false, 0, false, false);
    return text;
}

} // namespace

TextToSpeechWidget::TextToSpeechWidget(QWidget* parent)
    : QWidget(parent)
{
    // buildForm comes first, as it creates the table view that buildTable sets up.
    buildForm();
    buildTable();
    m_terminater.reset(new MediaTaskTerminater);
    m_preview = new VideoPreview(this);
    connect(m_subtitlePathLabel, &ClickableLabel::clicked, this, [this] {
        const QString path = m_subtitlePathEdit->text().trimmed();
        if (QFileInfo(path).isFile())
            Common::showInExplorer(path);
    });
    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(this);
    connect(proxy, &DragDropProxy::dropTriggered, this, [this](QDropEvent* event) {
        for (const QUrl& url : event->mimeData()->urls()) {
            // A url that is not a local file gives an empty path. With several project files the
            // edit is set for one after the other and ends up with the last.
            const QString file = url.toLocalFile();
            if (Common::isProjectFile(file))
                m_subtitlePathEdit->setText(file);
        }
    });
    m_autosaveTimer = new QTimer(this);
    // The setting is in seconds and the timer takes milliseconds: 60 becomes 60000.
    m_autosaveTimer->setInterval(
        GlobalSettings::instance()->value(GlobalSettings::SubtitleRenderedInterval).toInt() * 1000);
    connect(m_autosaveTimer, &QTimer::timeout, this, &TextToSpeechWidget::onBufferSubTimeout);
    m_autosaveTimer->start();
    // Wires slots such as on_saveBtn_clicked to the child of that object name, so it has to come
    // after buildForm has created and named the children.
    QMetaObject::connectSlotsByName(this);
}

TextToSpeechWidget::~TextToSpeechWidget() = default;

// Object names are more than labels here: connectSlotsByName finds the slots by them. Renaming
// sentenceSegmentatioButton, for instance, without renaming on_sentenceSegmentatioButton_clicked
// would leave the button without effect.
void TextToSpeechWidget::buildForm()
{
    setWindowTitle(tr("TextToSpeechWidget"));
    resize(1105, 855);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/text_to_speech.qss"), QStringLiteral("UTF-8")));
    // A QWidget subclass without its own painting needs this attribute for a style sheet
    // background to be drawn.
    setAttribute(Qt::WA_StyledBackground);
    auto label = [this](const QString& name, const QString& text, bool wrap) {
        auto* made = new QLabel(text, this);
        made->setObjectName(name);
        made->setWordWrap(wrap);
        return made;
    };
    auto button = [this](const QString& name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(name);
        made->setMinimumWidth(80);
        return made;
    };

    auto* step1 = new QVBoxLayout;
    step1->addWidget(label(QStringLiteral("step1TitleLabel"), tr("Step 1, import the text draft"), false));
    step1->addWidget(label(QStringLiteral("step1ContentLabel"),
                           tr("The text draft of the video you need to import will be \"automatically broken\" by "
                              "artificial intelligence. If the broken sentences do not meet the requirements, you "
                              "can also make minor adjustments. After completion, \"generate a voiceover script\" "
                              "and perform sentence by sentence intelligent dubbing on the voiceover script."),
                           true));
    m_plainTextEdit = new DialogTextEdit(this);
    m_plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    step1->addWidget(m_plainTextEdit);

    auto* step2 = new QVBoxLayout;
    step2->addWidget(label(QStringLiteral("step2TitleLabel"),
                           tr("Step 2: Intelligent dubbing sentence by sentence"), false));
    step2->addWidget(label(QStringLiteral("step2ContentLabel"),
                           tr("You need to set \"accent\", \"speaker\", and other \"dubbing options\" for all the "
                              "lines in the table below. After completion, you can perform \"sentence by sentence "
                              "dubbing\". If there are any failures, execute them multiple times. After the dubbing "
                              "is completed, you can \"export subtitles\" and \"export dubbing\" to editing software "
                              "such as PR and Final for video production."),
                           true));
    auto* scriptRow = new QHBoxLayout;
    m_subtitlePathLabel = new ClickableLabel(this);
    m_subtitlePathLabel->setObjectName(QStringLiteral("subtitlePathLabel"));
    m_subtitlePathLabel->setText(tr("Dubbing script"));
    m_subtitlePathLabel->setCursor(Qt::PointingHandCursor);
    m_subtitlePathEdit = new QLineEdit(this);
    m_subtitlePathEdit->setObjectName(QStringLiteral("subtitlePathEdit"));
    m_subtitlePathEdit->setMinimumHeight(28);
    auto* browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("subtitlePathPushButton"));
    browse->setMaximumSize(20, 13);
    scriptRow->addWidget(m_subtitlePathLabel);
    scriptRow->addWidget(m_subtitlePathEdit);
    scriptRow->addWidget(browse);
    step2->addLayout(scriptRow);
    auto* tools = new QHBoxLayout;
    tools->addWidget(button(QStringLiteral("dubOptionsButton"), tr("Dub options")));
    tools->addWidget(button(QStringLiteral("playDubbingButton"), tr("Play dubbing")));
    tools->addWidget(button(QStringLiteral("pronouncingDictButton"), tr("Pronouncing Dict")));
    tools->addWidget(button(QStringLiteral("relationDictButton"), tr("Relation Dict")));
    tools->addStretch();
    tools->addWidget(button(QStringLiteral("saveBtn"), tr("Save")));
    step2->addLayout(tools);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    step2->addWidget(m_tableView);
    auto* runRow = new QHBoxLayout;
    m_checkNotifyLabel = label(QStringLiteral("checkNotifyLabel"), QString(), false);
    runRow->addWidget(m_checkNotifyLabel);
    runRow->addStretch();
    m_allDubbingButton = button(QStringLiteral("allDubbingPushButton"), tr("Dubbing by sentence"));
    runRow->addWidget(m_allDubbingButton);
    runRow->addWidget(button(QStringLiteral("allDubbingStopPushButton"), tr("Stop")));
    step2->addLayout(runRow);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("bottomFrame"));
    auto* bottomGrid = new QGridLayout(bottom);
    m_fromLangCombo = new QComboBox(bottom);
    m_fromLangCombo->setObjectName(QStringLiteral("fromLangCombo"));
    m_fromLangCombo->setView(new QListView(m_fromLangCombo));
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages())
        m_fromLangCombo->addItem(language.name, language.code);
    // findData gives -1 when the code is not in the list; qMax turns that into the first entry.
    m_fromLangCombo->setCurrentIndex(qMax(0, m_fromLangCombo->findData(QStringLiteral("cn"))));
    // The button helper makes the page the parent; adding the button to bottomGrid then moves it
    // to the bottom frame.
    m_sentenceButton = button(QStringLiteral("sentenceSegmentatioButton"), tr("Sentence segmentatio"));
    // Stays disabled until on_plainTextEdit_textChanged reports a draft.
    m_sentenceButton->setEnabled(false);
    m_opNotifyLabel = label(QStringLiteral("opNotifyLabel"), QString(), false);
    bottomGrid->addWidget(m_fromLangCombo, 0, 0);
    bottomGrid->addWidget(m_sentenceButton, 0, 1);
    bottomGrid->addWidget(button(QStringLiteral("genProjectButton"), tr("Generate Project")), 0, 2);
    bottomGrid->addWidget(m_opNotifyLabel, 0, 3);
    // The note's column takes the spare width, which pushes the export buttons to the right edge.
    bottomGrid->setColumnStretch(3, 1);
    bottomGrid->addWidget(button(QStringLiteral("exportSubtitleButton"), tr("Export subtitle")), 0, 4);
    bottomGrid->addWidget(
        button(QStringLiteral("exportSegmentedDubbingButton"), tr("Export segmented dubbing")), 0, 5);
    bottomGrid->addWidget(button(QStringLiteral("exportEntireDubbingButton"), tr("Export entire dubbing")),
                          0, 6);

    auto* steps = new QHBoxLayout;
    steps->addLayout(step1, 2);
    steps->addLayout(step2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(steps);
    layout->addWidget(bottom);
}

// Sets up five columns: the item in column 0 carries the line itself, while the other four show
// texts derived from it.
void TextToSpeechWidget::buildTable()
{
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels(
        {tr("Line content"), tr("Status"), tr("Dubbing duration"), tr("Accent"), tr("Voice actor")});
    for (int column = 0; column < 5; ++column)
        m_model->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignCenter);
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setAlternatingRowColors(true);
    const int widths[] = {300, 100, 100, 100, 100};
    QHeaderView* header = m_tableView->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < 5; ++column) {
        Common::setColumnWidthAtLeast(m_tableView, column, widths[column]);
        // The line content takes the width the fixed columns leave over.
        header->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    // A view does not take ownership of a column delegate, so the table view is passed as its
    // parent as well. The callbacks let the delegate read the current line of a row while
    // painting.
    m_tableView->setItemDelegateForColumn(
        0, new TextToSpeechTableDelegate(
               [this](const SubCtx::SubtitleDialog& line, QList<QPair<QString, QString>>& pairs, int,
                      bool indexed) { return dictionaryConditions(line, pairs, indexed); },
               [this](int row) { return lineAt(row); }, m_tableView, m_tableView));
}

// ---- rows ----------------------------------------------------------------------------------

void TextToSpeechWidget::addRow(const SubCtx::SubtitleDialog& line, const QString& partId)
{
    // The part id is stored beside the line, because buildDocument has to sort the rows back into
    // their parts.
    auto* lineItem = new SubtitleModelItem(line);
    lineItem->setData(partId, kPartIdRole);
    QList<QStandardItem*> items{lineItem};
    for (int column = 1; column < 5; ++column) {
        auto* item = new SubtitleModelItem(QString(), nullptr);
        item->setTextAlignment(Qt::AlignCenter);
        items << item;
    }
    m_model->appendRow(items);
    // refreshRow reads the items through the model, so the row has to be appended first.
    refreshRow(m_model->rowCount() - 1);
}

SubCtx::SubtitleDialog TextToSpeechWidget::lineAt(int row) const
{
    // Returns a copy, so a changed line must be handed back through setRowLine. A missing row or
    // an item of another class gives a default line.
    const auto* item = dynamic_cast<const SubtitleModelItem*>(m_model->item(row, 0));
    return item ? item->dialog() : SubCtx::SubtitleDialog();
}

void TextToSpeechWidget::setRowLine(int row, const SubCtx::SubtitleDialog& line)
{
    auto* item = dynamic_cast<SubtitleModelItem*>(m_model->item(row, 0));
    if (!item)
        return;
    // The line is stored before refreshRow, which reads it back from the item.
    item->setDialogData(line);
    refreshRow(row);
    // The delegate compares its cached runs with the text alone. Dropping them here covers a
    // change to the line that leaves the text as it was but alters which words are marked.
    item->setData(0, TextToSpeechTableDelegate::kCacheStateRole);
    item->setData(QVariant(), TextToSpeechTableDelegate::kCacheRunsRole);
}

// Rewrites the five cells from the stored line. The plain text depends on m_document too, so that
// has to be in place before rows are added.
void TextToSpeechWidget::refreshRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const SubCtx::SubtitleDialog line = lineAt(row);
    const SubCtx::DubData& record = line.dubOrigin;
    m_model->item(row, 0)->setText(Common::processedDialogText(m_document, line.ext.original, 0));
    const QPair<QString, QColor> status = statusLook(record.status);
    m_model->item(row, 1)->setText(status.first);
    if (status.second.isValid())
        m_model->item(row, 1)->setForeground(QBrush(status.second));
    m_model->item(row, 2)->setText(QString::number(record.duration));
    const QPair<QString, QString> names = voiceNames(record);
    m_model->item(row, 3)->setText(names.first);
    m_model->item(row, 4)->setText(names.second);
}

// Hidden rows count in neither number: of ten rows with two hidden and three shown ones at status
// 3, the label says 3 / 8.
void TextToSpeechWidget::updateCounters()
{
    int done = 0;
    int all = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_tableView->isRowHidden(row))
            continue;
        ++all;
        if (lineAt(row).dubOrigin.status == 3)
            ++done;
    }
    m_checkNotifyLabel->setText(
        tr("%1 sentences have been completed ").arg(QStringLiteral("%1 / %2").arg(done).arg(all)));
}

void TextToSpeechWidget::showOperationNote(int kind, const QString& text)
{
    m_opNotifyLabel->setText(text);
    // -1 is shown in red and 1 in green; other kinds come out white.
    m_opNotifyLabel->setStyleSheet(kind == -1   ? QStringLiteral("QLabel{color:red}")
                                   : kind == 1 ? QStringLiteral("QLabel{color:green}")
                                               : QStringLiteral("QLabel{color:white}"));
}

bool TextToSpeechWidget::containsItem(QStandardItem* item) const
{
    // Compares addresses without looking into the item, so a pointer kept from earlier can be
    // checked before it is used.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0) == item)
            return true;
    }
    return false;
}

QList<int> TextToSpeechWidget::selectedRows() const
{
    return Common::selectedVisibleRows(m_tableView);
}

QString TextToSpeechWidget::dubbingFolder() const
{
    // Asks for the path of a made-up clip and takes its folder; the clip need not exist. The
    // result depends on m_scriptPath, so a script has to be loaded.
    return QFileInfo(Common::dubbingFilePath(m_scriptPath, QStringLiteral("x"))).absolutePath();
}

QString TextToSpeechWidget::clipPath(const QString& clipName) const
{
    return Common::dubbingFilePath(m_scriptPath, clipName);
}

void TextToSpeechWidget::inform(const QString& text, QWidget* parent)
{
    Common::informationBox(text, tr("OK"), parent);
}

// ---- draft and script ----------------------------------------------------------------------

void TextToSpeechWidget::on_sentenceSegmentatioButton_clicked()
{
    const QStringList lines = m_plainTextEdit->toPlainText().split(QLatin1Char('\n'));
    const QString language = m_fromLangCombo->currentData().toString();
    // Setting the reply's text below does not enable the button again; an edit of the draft does.
    m_sentenceButton->setEnabled(false);
    // Shared with the reply callbacks, which may still be called after this method has returned.
    auto expired = std::make_shared<bool>(false);
    const bool answered = MediaTask::instance()->exec(
        [this, lines, language, expired](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            // Becomes null once the loop is destroyed, so a callback that comes later does not
            // call exit on it.
            QPointer<QEventLoop> waiting(&loop);
            ServerRequest::lineSplit(
                lines, language, 0, 0,
                [this, waiting, expired](const QJsonDocument& reply) {
                    // Checked before the page is touched: a reply after the wait has ended must
                    // not overwrite a draft the user may have edited since.
                    if (*expired)
                        return;
                    QStringList split;
                    // A reply without a "data" array, or without strings in it, leaves the list
                    // empty, and the draft then stays as it is.
                    for (const QJsonValue& value : reply.object().value(QLatin1String("data")).toArray()) {
                        if (value.isString())
                            split << value.toString();
                    }
                    if (!split.isEmpty()) {
                        // Without the blocker, textChanged would enable the split button for a
                        // text that has just been split.
                        const QSignalBlocker blocker(m_plainTextEdit);
                        m_plainTextEdit->setPlainText(split.join(QLatin1Char('\n')));
                    }
                    if (waiting)
                        waiting->exit(0);
                },
                [waiting, expired](int code, const QString& message) {
                    if (*expired)
                        return;
                    qDebug().noquote() << "ServerRequest::lineSplit error" << code << message;
                    // For these two codes the user sees the service's message; other errors go to
                    // the log alone.
                    if (code == 401 || code == 402)
                        Common::informationBox(message, TextToSpeechWidget::tr("OK"), nullptr);
                    if (waiting)
                        waiting->exit(-1);
                });
        },
        kLineSplitWaitMs);
    // Setting the flag makes both callbacks return at once if they are called later. The split is
    // then logged as an error and the draft is kept.
    if (!answered) {
        *expired = true;
        qDebug().noquote() << "ServerRequest::lineSplit error" << -1 << "no reply in time";
    }
}

void TextToSpeechWidget::on_plainTextEdit_textChanged()
{
    // Called for edits of the draft, but not for the split text, whose signal is blocked.
    m_sentenceButton->setEnabled(true);
}

void TextToSpeechWidget::on_genProjectButton_clicked()
{
    const QStringList lines = m_plainTextEdit->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text gives one empty string rather than an empty list, hence the second
    // test.
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
        return;
    LanguageInfo language;
    LanguageHelper::instance()->findByCode(m_fromLangCombo->currentData().toString(), &language);
    SubCtx::SubtitleData document;
    document.languages.originalLanguage = language.id;
    for (int i = 0; i < lines.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = line.end = 10 * i;
        line.ext.original = lines.at(i);
        document.primaryPart.dialogs << line;
    }
    const QString path = Common::getSaveFileName(this, tr("Save dubbing script"), QString(),
                                                 tr("Zvuml subtitle (*.zvuml);;all files (*.*)"));
    if (path.isEmpty())
        return;
    bool written = false;
    {
        // The block ends the scope as soon as the file is written, before a message box or the
        // loading of the script.
        const OriginalSideScope originalSide;
        written = Common::writeFile(path, scriptText(document).toUtf8());
    }
    // A write reported as successful still has to have left a file at the path.
    if (!written || !QFileInfo::exists(path)) {
        inform(tr("Failed to generate dubbing script"), nullptr);
        return;
    }
    // Compared before setText, because the edit emits textChanged for a different text only. If
    // the path is unchanged, the new file has to be loaded by hand here.
    const bool same = path == m_subtitlePathEdit->text();
    m_subtitlePathEdit->setText(path);
    if (same)
        loadScript(path);
}

void TextToSpeechWidget::on_subtitlePathPushButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Dubbing script"), QString(),
                                                 Common::fileFilter("OnlyZvumlFileFilter"));
    // Setting the text is enough: on_subtitlePathEdit_textChanged loads the file. A cancelled
    // dialog leaves the current path alone.
    if (!path.isEmpty())
        m_subtitlePathEdit->setText(path);
}

void TextToSpeechWidget::on_subtitlePathEdit_textChanged()
{
    // Runs while a path is being typed, too. Until the text names an existing project file nothing
    // happens and the loaded script stays.
    const QString path = m_subtitlePathEdit->text().trimmed();
    if (!path.isEmpty() && QFileInfo(path).isFile() && Common::isProjectFile(path))
        loadScript(path);
}

void TextToSpeechWidget::loadScript(const QString& path)
{
    // The question comes before the table is emptied, since saving reads the lines from the rows
    // and the target from m_scriptPath.
    if (m_modified && !m_scriptPath.isEmpty()
        && Common::questionBox(tr("The current dubbing manuscript has been modified. Do you want to save it?"),
                               this, QString()))
        on_saveBtn_clicked();
    m_model->removeRows(0, m_model->rowCount());
    // With the path empty, an autosave tick during the question below returns at once instead of
    // writing the emptied table over a side copy.
    m_scriptPath.clear();
    m_modified = false;

    // The same suffix is used by on_saveBtn_clicked and onBufferSubTimeout; the three must stay
    // alike for the copy to be found and removed.
    const QString tempPath = path + QStringLiteral(".~a~");
    const bool useTemp = QFileInfo::exists(tempPath)
        && Common::questionBox(tr("Temp file found, use it?"), this, QString());
    const QString readPath = useTemp ? tempPath : path;
    QString text;
    Encoding::readFileAuto(readPath, text);
    SubCtx::SubtitleData parsed;
    {
        const OriginalSideScope originalSide;
        // The format is chosen from the script's own path even when the side copy is read, as the
        // copy's name ends in another suffix.
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::createForFile(path));
        // With no parser for the file, parsed stays empty and the table ends up without rows.
        if (parser)
            parser->parse(text, parsed);
    }
    // Set before the rows are added, because refreshRow reads it. The lines are taken out: the
    // table items hold them from here on, and a second copy would go stale with the first edit.
    m_document = parsed;
    m_document.primaryPart.dialogs.clear();
    m_document.parts.clear();
    // The primary part's lines come first, then those of the other parts, with each row tagged
    // with the id of its part.
    for (const SubCtx::SubtitleDialog& line : qAsConst(parsed.primaryPart.dialogs))
        addRow(line, parsed.primaryPart.id);
    for (const SubCtx::SubtitlePart& part : qAsConst(parsed.parts)) {
        for (const SubCtx::SubtitleDialog& line : part.dialogs)
            addRow(line, part.id);
    }
    updateCounters();
    m_scriptPath = path;
    // The content of a side copy is not in the script file yet, so it counts as a change;
    // otherwise the save button would do nothing.
    m_modified = useTemp;
}

// Puts the lines from the table back into a copy of m_document, grouped by part id. Rows of one
// part keep their table order. Without rows there are no groups, and the primary part keeps its id
// with no lines.
SubCtx::SubtitleData TextToSpeechWidget::buildDocument() const
{
    SubCtx::SubtitleData document = m_document;
    QMap<QString, QList<SubCtx::SubtitleDialog>> groups;
    for (int row = 0; row < m_model->rowCount(); ++row)
        groups[m_model->item(row, 0)->data(kPartIdRole).toString()] << lineAt(row);
    document.primaryPart.dialogs.clear();
    document.parts.clear();
    // QMap runs in key order, so the group with the smallest id becomes the primary part and the
    // others follow by id: with "a" and "b", "a" is primary.
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (it == groups.cbegin()) {
            document.primaryPart.id = it.key();
            document.primaryPart.dialogs = it.value();
            continue;
        }
        SubCtx::SubtitlePart part;
        part.id = it.key();
        part.dialogs = it.value();
        document.parts << part;
    }
    return document;
}

// Serves both the save button and the autosave. It leaves m_modified alone, because just the first
// of them makes the script file current.
bool TextToSpeechWidget::writeScript(const QString& path)
{
    const OriginalSideScope originalSide;
    return Common::writeFile(path, scriptText(buildDocument()).toUtf8());
}

void TextToSpeechWidget::on_saveBtn_clicked()
{
    // Without a script there is no target, and without changes the file is already current.
    if (m_scriptPath.isEmpty() || !m_modified)
        return;
    // On failure m_modified stays true and the side copy stays on disk, so a later save or load
    // can still get at the changes.
    if (!writeScript(m_scriptPath)) {
        inform(tr("Failed to save %1").arg(QDir::toNativeSeparators(m_scriptPath)), this);
        return;
    }
    m_modified = false;
    // Removed after a successful save, or the next load would offer a copy older than the script.
    QFile::remove(m_scriptPath + QStringLiteral(".~a~"));
}

// Writes the current lines beside the script, not over it. m_modified stays true, since the script
// file itself still lacks the changes, and so the copy is written again at the next tick.
void TextToSpeechWidget::onBufferSubTimeout()
{
    if (m_scriptPath.isEmpty() || !m_modified)
        return;
    const QString tempPath = m_scriptPath + QStringLiteral(".~a~");
    if (writeScript(tempPath)) {
        // A success arms the message again for a later failure.
        m_autosaveFailureShown = false;
        return;
    }
    // The copy is tried again at every tick; one box until a write succeeds.
    if (!m_autosaveFailureShown) {
        // Set before the box opens, so that a tick arriving while it is open does not bring up a
        // second one.
        m_autosaveFailureShown = true;
        inform(tr("Failed to save %1").arg(QDir::toNativeSeparators(tempPath)), this);
    }
}

void TextToSpeechWidget::on_playDubbingButton_clicked()
{
    const QList<int> rows = selectedRows();
    // Plays with exactly one selected row; none or several do nothing.
    if (rows.size() == 1)
        onPlayDub(lineAt(rows.first()));
}

void TextToSpeechWidget::onPlayDub(const SubCtx::SubtitleDialog& dlg)
{
    // The text of the dubbing record is the clip's file name; an empty one means there is no clip
    // to play. The folder is derived from the script path, so that is needed as well.
    if (m_scriptPath.isEmpty() || dlg.dubOrigin.text.isEmpty())
        return;
    // -autoexit ends ffplay when the clip is over, and -nodisp keeps it from opening a window.
    m_preview->setCommand(Common::toolPath(QStringLiteral("ffplay")),
                          {QStringLiteral("-i"), QDir::toNativeSeparators(clipPath(dlg.dubOrigin.text)),
                           QStringLiteral("-autoexit"), QStringLiteral("-nodisp")});
    m_preview->start();
}

void TextToSpeechWidget::closeEvent(QCloseEvent* event)
{
    // Stops a running dubbing before the page closes; the event then goes to the base class, so
    // the close is not refused here.
    if (m_busy)
        on_allDubbingStopPushButton_clicked();
    QWidget::closeEvent(event);
}
