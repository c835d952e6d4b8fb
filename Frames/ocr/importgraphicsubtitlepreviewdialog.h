#pragma once
// Turns an image subtitle file into an SRT file: its pictures (decoded, or listed by an XML
// file) in a table with their times, recognised one by one by the cloud service and corrected
// by the user beside an enlarged view.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>

#include <memory>

class MediaTaskTerminater;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTableWidgetItem;
class QTemporaryDir;
class QTextEdit;

class ImportGraphicSubtitlePreviewDialog : public QDialog
{
    Q_OBJECT

public:
    enum Role { PathRole = 8000, RecognisedRole = 8001, StartRole = 8002, EndRole = 8003 };

    explicit ImportGraphicSubtitlePreviewDialog(const QString& subtitleFile,
                                                QWidget* parent = nullptr);
    ~ImportGraphicSubtitlePreviewDialog() override;

    bool isDecoded() const { return m_decoded; }
    void addImageRow(int startMs, int endMs, const QString& picturePath);
    QString srtFile() const { return m_srtPath; }
    // Where the decoded pictures are; removed when the dialog ends.
    QString imagesFolder() const;
    int zoomMode() const { return m_zoomMode; }

    QTableWidget* table() const { return m_tableWidget; }
    QTextEdit* textEdit() const { return m_textEdit; }
    QLabel* notifyLabel() const { return m_notifyLabel; }
    QLabel* graphicLabel() const { return m_graphicLabel; }

public slots:
    void on_startButton_clicked();
    void on_doStopButton_clicked();
    void on_saveButton_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void fillTableFromFolder();
    void recognise(int k);
    void showNotice(const QString& text, bool error);
    void showCurrentRow();
    void onTextEdited();
    void removeImages();

    QString m_subtitleFile;
    std::unique_ptr<QTemporaryDir> m_images;
    QString m_srtPath;
    bool m_decoded = false;
    bool m_stop = false;
    int m_zoomMode = 0;
    QSize m_fitSize;
    QList<QPair<int, QString>> m_pending;
    int m_done = 0;
    QSharedPointer<MediaTaskTerminater> m_terminater;

    QTableWidget* m_tableWidget = nullptr;
    QTextEdit* m_textEdit = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_graphicLabel = nullptr;
    QLabel* m_notifyLabel = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_doStopButton = nullptr;
    QPushButton* m_saveButton = nullptr;
};
