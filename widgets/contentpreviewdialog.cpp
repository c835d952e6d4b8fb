#include "widgets/contentpreviewdialog.h"

#include "ui_contentpreviewdialog.h"

#include "formats/encoding.h"

#include <QFutureWatcher>
#include <QListView>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

constexpr int previewLength = 5120;

// One thread, so the reads of a big file run one after another instead of holding several
// copies of it at once.
struct SerialThreadPool : QThreadPool {
    SerialThreadPool() { setMaxThreadCount(1); }
};

QThreadPool* decodingPool()
{
    static SerialThreadPool pool;
    return &pool;
}

// The start of the file decoded with `name`; nothing when the file or the name is unknown.
std::optional<QString> previewText(const QString& path, const QByteArray& name)
{
    QString decoded;
    if (!Encoding::readFile(path, name, decoded))
        return std::nullopt;
    if (decoded.size() > previewLength)
        return decoded.left(previewLength) + QStringLiteral("(omitted...)");
    return decoded;
}

template<typename T, typename Work, typename Done>
void runInBackground(QObject* receiver, Work work, Done done)
{
    auto* watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcher<T>::finished, receiver, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(decodingPool(), std::move(work)));
}

} // namespace

ContentPreviewDialog::ContentPreviewDialog(const QString& filePath, QWidget* parent)
    : QDialog(parent),
      ui(new Ui::ContentPreviewDialog),
      m_filePath(filePath),
      m_latestRequest(std::make_shared<std::atomic_int>(0))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->codecCombo->setView(new QListView(ui->codecCombo));
    ui->codecCombo->addItems(Encoding::choiceNames());
    startGuess();
}

ContentPreviewDialog::~ContentPreviewDialog()
{
    // Queued reads for this dialog are skipped; one already running ends unseen.
    m_latestRequest->store(-1);
    delete ui;
}

QString ContentPreviewDialog::chosenEncoding() const
{
    return m_chosenEncoding;
}

void ContentPreviewDialog::startGuess()
{
    const std::shared_ptr<std::atomic_int> latest = m_latestRequest;
    const QString path = m_filePath;
    runInBackground<QString>(
        this,
        [latest, path] {
            QString unused;
            return latest->load() < 0 ? QString() : Encoding::readFileAuto(path, unused);
        },
        [this](const QString& name) { selectGuess(name); });
}

void ContentPreviewDialog::selectGuess(const QString& name)
{
    if (ui->codecCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ui->codecCombo->addItem(name);
    ui->codecCombo->setCurrentText(name);
    ui->labelTextEncodingIllustrate->setText(
        tr("The system guesses that the file encoding is %1(it has been selected "
           "automatically). If you find a messy code, please try to manually select another "
           "code")
            .arg(name));
}

void ContentPreviewDialog::on_codecCombo_currentIndexChanged(const QString& text)
{
    const int request = ++*m_latestRequest;
    const std::shared_ptr<std::atomic_int> latest = m_latestRequest;
    const QString path = m_filePath;
    const QByteArray name = text.toLatin1();
    runInBackground<std::optional<QString>>(
        this,
        [latest, request, path, name]() -> std::optional<QString> {
            if (latest->load() != request)
                return std::nullopt;
            return previewText(path, name);
        },
        [this, request](const std::optional<QString>& preview) {
            showPreview(request, preview);
        });
}

void ContentPreviewDialog::showPreview(int request, const std::optional<QString>& preview)
{
    if (request != m_latestRequest->load() || !preview)
        return;
    ui->contentEdit->setPlainText(*preview);
}

void ContentPreviewDialog::on_okButton_clicked()
{
    m_chosenEncoding = ui->codecCombo->currentText();
    accept();
}

void ContentPreviewDialog::on_closeButton_clicked()
{
    reject();
}
