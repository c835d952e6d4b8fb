/*
 * Lists video files, probes them with ffprobe and writes their chosen streams and Matroska
 * attachments to separate files with ffmpeg. Added paths wait in a queue that is probed one at a
 * time; each answer passes through formatInfo and streamInfos into a list row that carries the
 * duration and the track choices. A run goes row by row: extractVideo starts the one shared
 * process, and onFinished raises currentIndex and calls it again. The disabled start button is the
 * sign of a running run, so a run has to end through endRun.
 */
#include "Frames/video/videoextractpage.h"

#include "Frames/video/comboboxitemdelegate.h"
#include "Frames/video/videotoolcommon.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "media/common_audio.h"
#include "media/ffmpeglaunch.h"
#include "media/mediatool.h"
#include "widgets/common_filechooser.h"
#include "widgets/common_views.h"
#include "widgets/dragdropproxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Judges by the name alone, without opening the file: clip.mkv passes, song.mp3 does not. A file
// that cannot be read is noticed only later, by the probe.
bool isVideoByName(const QString& path)
{
    static const QMimeDatabase database;
    return database.mimeTypeForFile(QFileInfo(path).fileName(), QMimeDatabase::MatchExtension)
        .name()
        .startsWith(QLatin1String("video"));
}

} // namespace

VideoExtractPage::VideoExtractPage(QWidget* parent) : QWidget(parent), extractProcess(new QProcess(this))
{
    // Creates the widgets that the rest of the constructor uses, so it has to run first.
    buildForm();
    trackComboBox->setItemDelegate(new Common::ComboBoxItemDelegate(trackComboBox));
    trackModel = new QStandardItemModel(this);
    trackComboBox->setModel(trackModel);
    selectAllCheckBox->setChecked(true);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/video_making.qss")));
    fillSuffixTable();
    connect(extractProcess, &QProcess::started, this, &VideoExtractPage::onStarted);
    connect(extractProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VideoExtractPage::onFinished);
    connect(extractProcess, &QProcess::errorOccurred, this, &VideoExtractPage::onErrorOccurred);
    connect(extractProcess, &QProcess::readyReadStandardOutput, this, &VideoExtractPage::onReadyReadStdOut);
    connect(extractProcess, &QProcess::readyReadStandardError, this, &VideoExtractPage::onReadyReadStdErr);
    auto* proxy = new DragDropProxy(this);
    proxy->setTarget(videoPathList);
    connect(proxy, &DragDropProxy::dropTriggered, this, &VideoExtractPage::onFilesDropped);
    connect(removeVideoBtn, &QPushButton::clicked, this, &VideoExtractPage::removeVideo);
    connect(clearVideoBtn, &QPushButton::clicked, this, &VideoExtractPage::clearVideo);
}

void VideoExtractPage::buildForm()
{
    setObjectName(QStringLiteral("VideoExtractPage"));
    setWindowTitle(tr("VideoExtractPage"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(1209, 754);
    setAcceptDrops(true);
    auto* page = new QVBoxLayout(this);
    page->setSpacing(20);
    page->setContentsMargins(20, 20, 20, 20);
    auto* grid = new QGridLayout;
    grid->setSpacing(18);
    page->addLayout(grid);

    grid->addWidget(Common::named(new QLabel(tr("video"), this), "videoLabel"), 0, 0);
    auto* group = Common::named(new QGroupBox(this), "groupBox");
    group->setFixedHeight(160);
    auto* groupColumn = new QVBoxLayout(group);
    videoPathList = Common::named(new QListWidget(group), "videoPathList");
    videoPathList->setFixedHeight(100);
    // A row's text is the path itself, which serves as ffmpeg's input and as the key against
    // duplicates, so it must not be edited in place.
    videoPathList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    videoPathList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    videoPathList->setSelectionBehavior(QAbstractItemView::SelectRows);
    groupColumn->addWidget(videoPathList);
    auto* listButtons = new QHBoxLayout;
    removeVideoBtn = Common::named(new QPushButton(tr("Remove"), group), "removeVideoBtn");
    clearVideoBtn = Common::named(new QPushButton(tr("Clear"), group), "clearVideoBtn");
    for (QPushButton* button : {removeVideoBtn, clearVideoBtn}) {
        button->setMinimumWidth(80);
        listButtons->addWidget(button);
    }
    listButtons->addStretch();
    groupColumn->addLayout(listButtons);
    grid->addWidget(group, 0, 1);
    auto* browse = Common::named(new QPushButton(QStringLiteral("..."), this), "browseVideoButton");
    browse->setFixedWidth(50);
    grid->addWidget(browse, 0, 2);

    grid->addWidget(Common::named(new QLabel(tr("export media"), this), "exportSubtitleLabel"), 1, 0);
    subtitleOutputEdit = Common::named(new QLineEdit(this), "subtitleOutputEdit");
    grid->addWidget(subtitleOutputEdit, 1, 1);
    auto* outputButton = Common::named(new QPushButton(this), "subtitleOutputButton");
    outputButton->setMinimumSize(20, 13);
    grid->addWidget(outputButton, 1, 2);

    grid->addWidget(Common::named(new QLabel(tr("media track"), this), "subtitleTrackLabel"), 2, 0);
    auto* trackRow = new QHBoxLayout;
    trackRow->addWidget(Common::named(new QLabel(tr("trakck info"), this), "trackInfoLabel"));
    trackComboBox = Common::named(new QComboBox(this), "trackComboBox");
    trackComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    trackRow->addWidget(trackComboBox);
    selectAllCheckBox = Common::named(new QCheckBox(tr("SelectAll"), this), "selectAllCheckBox");
    trackRow->addWidget(selectAllCheckBox);
    grid->addLayout(trackRow, 2, 1, 1, 2);

    auto* runRow = new QHBoxLayout;
    startExtractButton = Common::named(new QPushButton(tr("start extract"), this), "startExtractButton");
    auto* stop = Common::named(new QPushButton(tr("stop"), this), "stopMakingButton");
    for (QPushButton* button : {startExtractButton, stop}) {
        button->setMinimumWidth(96);
        runRow->addWidget(button);
    }
    runRow->addStretch();
    grid->addLayout(runRow, 3, 0, 1, 3);

    makingInfoOutput = Common::named(new QTextEdit(this), "makingInfoOutput");
    makingInfoOutput->setReadOnly(true);
    page->addWidget(makingInfoOutput);
    // Connects slots such as on_startExtractButton_clicked to the child of that object name, so it
    // must run after the named widgets exist. Renaming a widget without its slot breaks the link.
    QMetaObject::connectSlotsByName(this);
    // Renamed only now, since on_browseVideoButton_clicked was found by the old name. The
    // connection itself outlives the change.
    browse->setObjectName(QStringLiteral("load_video"));
}

// Maps a codec or format name to its file extensions, separated by commas. parseStreamDescriptor
// looks names up by codec and takes the first extension, so the order within a text matters:
// "ass,ssa" gives ass.
void VideoExtractPage::fillSuffixTable()
{
    const char* const same[] = {
        "ac3", "adx", "amr", "apng", "ast", "au", "avi", "bit", "caf", "dts", "dv", "eac3", "f4v",
        "ffm", "fits", "flac", "flv", "g722", "gif", "gsm", "gxf", "h261", "h263", "ico", "ivf",
        "lrc", "m4v", "mlp", "mmf", "mov", "mp3", "mp4", "dvd", "vob", "mxf", "nut", "oga", "ogg",
        "ogv", "oma", "opus", "roq", "rso", "scc", "sox", "spx", "spdif", "srt", "sup", "swf", "3g2",
        "3gp", "tta", "vc1", "voc", "w64", "wav", "webm", "webp", "wtv", "wv"};
    for (const char* name : same)
        suffixTable.insert(QLatin1String(name), QLatin1String(name));
    // An empty text counts like a missing entry: the codec name itself becomes the extension.
    const char* const none[] = {
        "avm2", "crc", "dash", "data", "fifo", "framecrc", "framehash", "framemd5", "g726",
        "g726le", "hash", "hds", "image2pipe", "md5", "vcd", "mxf_d10", "null", "f64be", "f64le",
        "f32be", "f32le", "s32be", "s32le", "s24be", "s24le", "s16be", "u32be", "u32le", "u24be",
        "u24le", "u16be", "rtp", "rtp_mpegts", "rtsp", "sap", "segment", "stream_segment,ssegment",
        "singlejpeg", "smjpeg", "smoothstreaming", "tee", "mkvtimestamp_v2", "uncodedframecrc"};
    for (const char* name : none)
        suffixTable.insert(QLatin1String(name), QString());
    const std::pair<const char*, const char*> other[] = {
        {"a64", "a64, A64"}, {"adts", "aac,adts"}, {"aiff", "aif,aiff,afc,aifc"},
        {"asf", "asf,wmv,wma"}, {"ass", "ass,ssa"}, {"asf_stream", "asf,wmv,wma"},
        {"cavsvideo", "cavs"}, {"daud", "302"}, {"dirac", "drc,vc2"}, {"dnxhd", "dnxhd,dnxhr"},
        {"ffmetadata", "ffmeta"}, {"filmstrip", "flm"}, {"g723_1", "tco,rco"}, {"h264", "h264,264"},
        {"hevc", "hevc,h265,265"}, {"hls", "m3u8"}, {"ilbc", "lbc"}, {"ipod", "m4v,m4a"},
        {"ircam", "sf,ircam"}, {"ismv", "ismv,isma"}, {"jacosub", "jss,js"}, {"latm", "latm,loas"},
        {"matroska", "mkv"}, {"matroska", "mka"}, {"microdvd", "sub"}, {"mjpeg", "mjpg,mjpeg"},
        {"mp2", "mp2,m2a,mpa"}, {"mpeg", "mpg,mpeg"}, {"mpeg1video", "mpg,mpeg,m1v"},
        {"svcd", "vob"}, {"mpeg2video", "m2v"}, {"mpegts", "ts,m2t,m2ts,mts"}, {"mpjpeg", "mjpg"},
        {"mxf_opatom", "mxf"}, {"alaw", "al"}, {"mulaw", "ul"}, {"s16le", "sw"}, {"s8", "sb"},
        {"u16le", "uw"}, {"u8", "ub"}, {"psp", "mp4,psp"}, {"rawvideo", "yuv,rgb"}, {"rm", "rm,ra"},
        {"truehd", "thd"}, {"vc1test", "rcv"}, {"webm_dash_manifest", "xml"}, {"webm_chunk", "chk"},
        {"webvtt", "vtt"}, {"yuv4mpegpipe", "y4m"}, {"flv1", "flv"}, {"subrip", "srt"},
        {"hdmv_pgs_subtitle", "sup"}, {"mpeg4", "mp4"}, {"vp9", "webm"}, {"vp8", "webm"},
        {"wmv2", "wmv"}, {"wmv3", "wmv"}, {"wmav2", "wmv"}, {"cinepak", "avi"}, {"vp3", "mp4"},
        {"metasound", "wav"}, {"adpcm_ms", "wav"}, {"pcm_s16le", "wav"}, {"vorbis", "ogg"},
        {"mov_text", "srt"}};
    for (const auto& [name, extensions] : other)
        suffixTable.insert(QLatin1String(name), QLatin1String(extensions));
}

void VideoExtractPage::paintEvent(QPaintEvent* event)
{
    // A QWidget subclass does not draw a style sheet's background by itself; drawing PE_Widget
    // with the widget's own option does it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// The start button is the flag for a whole run. The process state would not do, because between
// two files no process is running while the run goes on.
bool VideoExtractPage::isRunning() const
{
    return !startExtractButton->isEnabled();
}

bool VideoExtractPage::isListed(const QString& path) const
{
    return !videoPathList->findItems(path, Qt::MatchExactly).isEmpty();
}

void VideoExtractPage::on_browseVideoButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("video file"), QString(),
                                                 Common::fileFilter("VideoFileFilter"));
    if (!path.isEmpty())
        addVideo(path);
}

void VideoExtractPage::addVideo(const QString& path)
{
    addVideos({path});
}

void VideoExtractPage::onFilesDropped(QDropEvent* event)
{
    QStringList paths;
    // A URL that is not a local file gives an empty path, which addVideos drops.
    for (const QUrl& url : event->mimeData()->urls())
        paths << url.toLocalFile();
    addVideos(paths);
}

void VideoExtractPage::addVideos(const QStringList& paths)
{
    // Taken before anything is queued. The file being probed stays at the front, so a queue that
    // is not empty means a probe is under way, and its end will reach the new entries; starting
    // another here would run two at once.
    const bool idle = pendingFiles.isEmpty();
    for (const QString& path : paths) {
        // Testing the queue too keeps out a file dropped twice before its first probe is done.
        if (!path.isEmpty() && !isListed(path) && !pendingFiles.contains(path) && isVideoByName(path))
            pendingFiles.enqueue(path);
    }
    if (idle)
        probeNextPending();
}

// The front of the queue stays there while it is probed; a probe that fails or a path listed in
// the meantime moves on to the next one, so one bad file never holds up the rest.
void VideoExtractPage::probeNextPending()
{
    while (!pendingFiles.isEmpty() && isListed(pendingFiles.head()))
        pendingFiles.dequeue();
    if (!pendingFiles.isEmpty())
        probeVideo(pendingFiles.head());
}

void VideoExtractPage::probeVideo(const QString& path)
{
    // Names the one probe whose answer still counts; both callbacks give up when it has changed.
    probing = path;
    QPointer<VideoExtractPage> page(this);
    // Runs after a success and is also the failure callback. Since probing no longer holds this
    // path afterwards, a second call does nothing, and the queue moves one step per probe.
    auto next = [page, path] {
        if (!page || page->probing != path)
            return;
        page->probing.clear();
        if (!page->pendingFiles.isEmpty() && page->pendingFiles.head() == path)
            page->pendingFiles.dequeue();
        page->probeNextPending();
    };
    Common::ffprobeJsonAsync(
        path,
        [page, path, next](const QString& json) {
            if (!page || page->probing != path)
                return;
            // Cleared here because readProbeResult appends to streamInfos and returns early
            // without streams; otherwise the previous file's tracks would appear under this one.
            page->formatInfo.clear();
            page->streamInfos.clear();
            page->readProbeResult(json);
            page->appendVideo(path);
            // Only after the row is built, since the next probe will refill the shared formatInfo
            // and streamInfos.
            next();
        },
        next);
}

// Turns ffprobe's JSON into text maps. The language sits in the nested tags object, so it is
// lifted into the stream's own map as TAG:language and is empty when not given.
void VideoExtractPage::readProbeResult(const QString& json)
{
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    if (streams.isEmpty())
        return;
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        QMap<QString, QString> map = VideoToolCommon::textMembers(stream);
        map.insert(QStringLiteral("TAG:language"),
                   stream.value(QStringLiteral("tags")).toObject().value(QStringLiteral("language")).toString());
        streamInfos << map;
    }
    formatInfo = VideoToolCommon::textMembers(root.value(QStringLiteral("format")).toObject());
}

void VideoExtractPage::appendVideo(const QString& path)
{
    const QString duration = formatInfo.value(QStringLiteral("duration"));
    MediaTool::MkvInfo matroska;
    // ffprobe reports Matroska as "matroska,webm", hence the search within the name. The extra
    // reading of the file gives track names and attachments.
    if (formatInfo.value(QStringLiteral("format_name")).toLower().contains(QLatin1String("matroska")))
        matroska = MediaTool::mkvTrackList(path);
    QList<Choice> choices;
    for (QMap<QString, QString>& stream : streamInfos) {
        const QString index = stream.value(QStringLiteral("index"));
        const QString type = stream.value(QStringLiteral("codec_type"));
        if (matroska.parsed && matroska.tracks.contains(index)) {
            const MediaTool::MkvTrack& track = matroska.tracks.value(index);
            // The name is used only if both sources agree on the type for this number, which keeps
            // a name from landing on a stream of another kind.
            if (track.type == type && !track.name.isEmpty())
                stream.insert(QStringLiteral("name"), track.name);
        }
        // An English subtitle with index 2 becomes "Stream:#2:(eng):subtitle:subrip".
        // parseStreamDescriptor takes this apart again, so the two have to change together.
        const QString descriptor = QStringLiteral("Stream:#") + index + QStringLiteral(":(")
                                   + stream.value(QStringLiteral("TAG:language")) + QStringLiteral("):")
                                   + type + QLatin1Char(':') + stream.value(QStringLiteral("codec_name"));
        // The track name goes only into the shown text. It may hold "#" or ":", which would upset
        // the splitting of the descriptor.
        const QString display = stream.contains(QStringLiteral("name"))
                                    ? descriptor + QLatin1Char(' ') + stream.value(QStringLiteral("name"))
                                    : descriptor;
        choices << Choice(display, descriptor);
    }
    if (matroska.parsed) {
        for (const auto& [id, fileName] : matroska.attachments) {
            // Read back by the second branch of extractArguments, for example
            // "Attachment:#1:font.ttf"; it holds no type or codec.
            const QString descriptor = QStringLiteral("Attachment:#") + id + QLatin1Char(':') + fileName;
            choices << Choice(descriptor, descriptor);
        }
    }
    auto* item = new QListWidgetItem(path);
    // Kept in milliseconds, as onReadyReadStdErr uses it as the total for its percentage.
    item->setData(DurationRole, duration.toDouble() * 1000);
    item->setData(StreamsRole, QVariant::fromValue(choices));
    videoPathList->addItem(item);
    updateTrackCombo();
    subtitleOutputEdit->setText(QFileInfo(path).absolutePath());
    emit videoAppended(path);
}

// Tracks can be picked only while exactly one video is listed. Otherwise the box is emptied and
// Select All is ticked and locked, to match extractArguments, which then takes every track of each
// file. Each rebuild starts from the Select All state, so single ticks are not kept.
void VideoExtractPage::updateTrackCombo()
{
    trackModel->clear();
    if (videoPathList->count() != 1) {
        selectAllCheckBox->setChecked(true);
        selectAllCheckBox->setEnabled(false);
        return;
    }
    const auto choices = videoPathList->item(0)->data(StreamsRole).value<QList<Choice>>();
    for (const Choice& choice : choices) {
        auto* item = new QStandardItem(choice.first);
        item->setData(choice.second, DescriptorRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(selectAllCheckBox->isChecked() ? Qt::Checked : Qt::Unchecked);
        trackModel->appendRow(item);
    }
    trackComboBox->setCurrentIndex(0);
    selectAllCheckBox->setEnabled(true);
}

void VideoExtractPage::on_selectAllCheckBox_clicked(bool checked)
{
    for (int row = 0; row < trackModel->rowCount(); ++row)
        trackModel->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void VideoExtractPage::on_subtitleOutputButton_clicked()
{
    // The folder is read anew for each file of a run, so changing it now would spread the output
    // over two folders.
    if (extractProcess->state() != QProcess::NotRunning) {
        VideoToolCommon::toast(this, tr("Is Running"));
        return;
    }
    const QString folder = Common::getExistingDirectory(
        this, tr("Open Directory"), GlobalSettings::instance()->value(GlobalSettings::UserDataPath),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        subtitleOutputEdit->setText(folder);
}

void VideoExtractPage::on_startExtractButton_clicked()
{
    if (extractProcess->state() != QProcess::NotRunning) {
        VideoToolCommon::toast(this, tr("Is Running"));
        return;
    }
    if (videoPathList->count() == 0)
        return;
    // This sets the running state, so it must come before extractVideo, which returns at once when
    // no run is on. Removing and clearing are locked because currentIndex counts rows; videos
    // added meanwhile go to the end of the list and join the run.
    startExtractButton->setEnabled(false);
    removeVideoBtn->setEnabled(false);
    clearVideoBtn->setEnabled(false);
    makingInfoOutput->clear();
    currentIndex = 0;
    extractVideo();
}

void VideoExtractPage::on_stopMakingButton_clicked()
{
    if (extractProcess->state() != QProcess::NotRunning)
        extractProcess->kill();
    // The killed process still reports finished later. By then the run is over, so the
    // extractVideo call in onFinished does nothing and no next file starts.
    endRun();
}

void VideoExtractPage::endRun()
{
    // Read before the button is enabled, which would make it false. This way runEnded is sent once
    // per run, and not when stop is pressed with nothing running.
    const bool wasRunning = isRunning();
    startExtractButton->setEnabled(true);
    removeVideoBtn->setEnabled(true);
    clearVideoBtn->setEnabled(true);
    if (wasRunning)
        emit runEnded();
}

// Type and codec are counted from the end: "Stream:#2:(eng):subtitle:subrip" leaves
// "2:(eng):subtitle:subrip" after the "#", giving index 2, type subtitle, codec subrip and the
// extension srt. An empty map means failure, already shown to the user as a toast.
QMap<QString, QString> VideoExtractPage::parseStreamDescriptor(const QString& descriptor)
{
    if (descriptor.isEmpty()) {
        VideoToolCommon::toast(this, tr("Subtitle Track is empty"));
        return {};
    }
    const QStringList halves = descriptor.split(QLatin1Char('#'));
    if (halves.size() < 2) {
        VideoToolCommon::toast(this, tr("Parse Error"));
        return {};
    }
    const QStringList parts = halves.last().split(QLatin1Char(':'));
    if (parts.size() < 3) {
        VideoToolCommon::toast(this, tr("Parse Error"));
        return {};
    }
    const QString codec = parts.last();
    QString extension = suffixTable.value(codec).section(QLatin1Char(','), 0, 0);
    if (extension.isEmpty())
        extension = codec;
    if (extension == QLatin1String("unknown")) {
        VideoToolCommon::toast(this, tr("Not support format."));
        return {};
    }
    return {{QStringLiteral("type"), parts.at(parts.size() - 2)},
            {QStringLiteral("index"), parts.first()},
            {QStringLiteral("suffix"), codec},
            {QStringLiteral("real_suffix"), extension}};
}

// Returns the ffmpeg arguments for one row and, as a second result, fills attachmentsToExtract,
// which onFinished works through later. An empty list means nothing was chosen. If only
// attachments are ticked the list holds just -i and the input, so it is not taken for empty and
// the run goes on to them.
QStringList VideoExtractPage::extractArguments(int row)
{
    attachmentsToExtract.clear();
    const QString input = videoPathList->item(row)->text();
    QStringList descriptors;
    if (videoPathList->count() == 1) {
        for (int i = 0; i < trackModel->rowCount(); ++i) {
            if (trackModel->item(i)->checkState() == Qt::Checked)
                descriptors << trackModel->item(i)->data(DescriptorRole).toString();
        }
    } else {
        const auto choices = videoPathList->item(row)->data(StreamsRole).value<QList<Choice>>();
        for (const Choice& choice : choices)
            descriptors << choice.second;
    }
    if (descriptors.isEmpty())
        return {};
    const QFileInfo info(input);
    const QDir folder(subtitleOutputEdit->text());
    const QString base = info.completeBaseName();
    QStringList arguments{QStringLiteral("-i"), input};
    for (const QString& descriptor : qAsConst(descriptors)) {
        if (descriptor.startsWith(QLatin1String("Stream:#"))) {
            const QMap<QString, QString> stream = parseStreamDescriptor(descriptor);
            if (stream.isEmpty())
                continue;
            const QString type = stream.value(QStringLiteral("type"));
            QString letter;
            // Video and audio keep the extension of the source file, while subtitles get the one
            // that belongs to their codec.
            QString extension = info.suffix();
            if (type == QLatin1String("video")) {
                letter = QStringLiteral("v");
            } else if (type == QLatin1String("audio")) {
                letter = QStringLiteral("a");
            } else if (type == QLatin1String("subtitle")) {
                letter = QStringLiteral("s");
                extension = stream.value(QStringLiteral("real_suffix"));
            } else {
                continue;
            }
            const QString index = stream.value(QStringLiteral("index"));
            // ffmpeg applies options to the output that follows them, so each stream repeats the
            // whole group. Index 2 of film.mkv as subrip gives -c:s copy -map 0:2 -y and
            // film_stream#2.srt. mov_text cannot be copied into an srt file and is converted. The
            // -y must stand right before the path, as extractVideo finds the outputs by it.
            arguments << QStringLiteral("-c:") + letter
                      << (stream.value(QStringLiteral("suffix")) == QLatin1String("mov_text")
                              ? QStringLiteral("srt")
                              : QStringLiteral("copy"))
                      << QStringLiteral("-map") << QStringLiteral("0:") + index << QStringLiteral("-y")
                      << folder.absoluteFilePath(base + QStringLiteral("_stream#") + index
                                                 + QLatin1Char('.') + extension);
        } else if (descriptor.startsWith(QLatin1String("Attachment:#"))) {
            // The name is the file's own and may hold ":" itself.
            const QString idAndName = descriptor.mid(12);
            const int colon = idAndName.indexOf(QLatin1Char(':'));
            const QString id = idAndName.left(colon);
            // Skips a missing colon (-1), an empty id (0) and an empty name.
            if (colon <= 0 || colon == idAndName.size() - 1)
                continue;
            // The id in the file name keeps two attachments of the same name apart.
            attachmentsToExtract << qMakePair(
                id, folder.absoluteFilePath(base + QStringLiteral("_attach#") + id + QLatin1Char('_')
                                            + Common::safeFileName(idAndName.mid(colon + 1))));
        }
    }
    return arguments;
}

// Starts the current file and returns; onFinished calls it again for the next one. An exit without
// starting a process goes through endRun, except the first, where the run has already been ended.
void VideoExtractPage::extractVideo()
{
    if (!isRunning())
        return;
    if (currentIndex >= videoPathList->count()) {
        endRun();
        return;
    }
    const QString input = videoPathList->item(currentIndex)->text();
    // Checked again for each file, since the folder field can be edited during the run.
    if (!VideoToolCommon::checkPath(this, input, tr("video"), false)
        || !VideoToolCommon::checkPath(this, subtitleOutputEdit->text(), tr("subtitle output"), true)) {
        endRun();
        return;
    }
    const QStringList arguments = extractArguments(currentIndex);
    if (arguments.isEmpty()) {
        VideoToolCommon::toast(this, tr("No stream selected."));
        endRun();
        return;
    }
    // The first two entries are -i and the input, so the search starts behind them. Because -y
    // overwrites without asking, an output equal to the input ends the run.
    for (int i = 2; i < arguments.size(); ++i) {
        if (arguments.at(i - 1) == QLatin1String("-y") && VideoToolCommon::outputIsInput(this, arguments.at(i), input)) {
            endRun();
            return;
        }
    }
    // Attachments are not among the ffmpeg arguments, so their paths need a check of their own.
    for (const auto& attachment : qAsConst(attachmentsToExtract)) {
        if (VideoToolCommon::outputIsInput(this, attachment.second, input)) {
            endRun();
            return;
        }
    }
    const QString program = Common::toolPath(QStringLiteral("ffmpeg"));
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    makingInfoOutput->append(QStringLiteral("ffmpeg ") + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    extractProcess->setObjectName(QStringLiteral("subtitle"));
    lastErrorOutput.clear();
    // The log shows the plain arguments; the process gets what adapt makes of them. The call does
    // not wait for ffmpeg, and the rest comes through signals.
    extractProcess->start(program, FFmpegLaunch::adapt(arguments), QIODevice::ReadOnly);
}

void VideoExtractPage::onStarted()
{
    qDebug() << "start video extract";
}

void VideoExtractPage::appendLog(const QString& text, const QString& color)
{
    makingInfoOutput->setTextColor(QColor(color));
    makingInfoOutput->append(text);
    // Back to grey, so text appended later without a colour of its own does not take this one.
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
}

// Ends one file, not the run: a failing exit code is logged, and the next file still gets its
// turn.
void VideoExtractPage::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qDebug() << "finished" << exitCode << exitStatus;
    makingInfoOutput->append(tr("\nProcess finished exitcode=%1.").arg(exitCode) + tr("Subtitle export ")
                             + VideoToolCommon::verdict(exitCode));
    if (exitCode == 1) {
        appendLog(extractProcess->errorString(), QStringLiteral("red"));
        appendLog(QString::fromUtf8(lastErrorOutput), QStringLiteral("red"));
    }
    // After a stop the list may already have been cleared when this signal arrives, so the row is
    // tested first.
    if (!attachmentsToExtract.isEmpty() && currentIndex < videoPathList->count()) {
        MediaTool::mkvExtractAttachment(videoPathList->item(currentIndex)->text(), attachmentsToExtract,
                                        [this](const QString& text) {
                                            makingInfoOutput->append(text + QLatin1Char('\n'));
                                        });
    }
    makingInfoOutput->append(QStringLiteral("\n\n"));
    makingInfoOutput->moveCursor(QTextCursor::End);
    // Raised only after the attachments, which still need the current row.
    ++currentIndex;
    extractVideo();
}

// Most errors are only logged here. After a crash QProcess also sends finished, and onFinished
// carries on from there.
void VideoExtractPage::onErrorOccurred(QProcess::ProcessError error)
{
    qDebug() << "error occured:" << error;
    appendLog(extractProcess->errorString(), QStringLiteral("red"));
    appendLog(QString::fromUtf8(lastErrorOutput), QStringLiteral("red"));
    // A program that never started sends no finished signal.
    if (error == QProcess::FailedToStart)
        endRun();
}

void VideoExtractPage::onReadyReadStdErr()
{
    // Holds only the latest piece, not the whole output, and is what a failure shows.
    lastErrorOutput = extractProcess->readAllStandardError();
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    static const QRegularExpression statusPattern(
        QStringLiteral("size=.+ time=(\\d+):(\\d+):(\\d+).(\\d+) bitrate=.+ speed=.+"));
    const QRegularExpressionMatch status = statusPattern.match(QString::fromUtf8(lastErrorOutput));
    if (!status.hasMatch() || currentIndex >= videoPathList->count())
        return;
    // The last group is hundredths of a second, hence the factor 10: time=00:01:02.50 gives 60000
    // + 2000 + 500 = 62500 ms. With a total of 125000 ms that is 50.00 percent.
    const int current = status.captured(1).toInt() * 3600000 + status.captured(2).toInt() * 60000
                        + status.captured(3).toInt() * 1000 + status.captured(4).toInt() * 10;
    const int total = videoPathList->item(currentIndex)->data(DurationRole).toInt();
    const QString format = QStringLiteral("hh:mm:ss.zzz");
    // An unknown duration is 0; the percentage then stays empty instead of dividing by it.
    const QString percent = total > 0 ? QString::number(float(current) * 100 / float(total), 'f', 2) : QString();
    makingInfoOutput->append(tr("Current Time=%1 Total Time=%2 Percent=%3%")
                                 .arg(QTime(0, 0).addMSecs(current).toString(format),
                                      QTime(0, 0).addMSecs(total).toString(format), percent));
    makingInfoOutput->moveCursor(QTextCursor::End);
}

void VideoExtractPage::onReadyReadStdOut()
{
    makingInfoOutput->setTextColor(QColor(VideoToolCommon::logGrey()));
    // Inserted at the cursor without a new paragraph, because output may arrive in pieces; moving
    // the cursor to the end keeps the next piece in order.
    makingInfoOutput->insertPlainText(QString::fromUtf8(extractProcess->readAllStandardOutput()));
    makingInfoOutput->moveCursor(QTextCursor::End);
}

void VideoExtractPage::removeVideo()
{
    // currentIndex points into the list, so rows must not go during a run, even if this slot is
    // reached by another way than the disabled button.
    if (isRunning())
        return;
    qDeleteAll(videoPathList->selectedItems());
    // The list may be down to one video now, which makes its tracks selectable.
    updateTrackCombo();
}

void VideoExtractPage::clearVideo()
{
    if (isRunning())
        return;
    // Files still waiting in pendingFiles are not touched and are listed once their probe
    // succeeds.
    videoPathList->clear();
    updateTrackCombo();
}
