#pragma once
// Turns one bitmap picture into ASS drawing text, one square per pixel, for the clipboard.

#include <QString>
#include <QWidget>

class AssTask;
class QCheckBox;
class QDropEvent;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTextBrowser;

class Image2AssPage : public QWidget {
    Q_OBJECT
public:
    explicit Image2AssPage(QWidget* parent = nullptr);

    void openImage(const QString& path);
    // Reads the picture at the opened path again and starts its conversion.
    void convert();
    QString currentText() const;

public slots:
    // Applied only when it answers the newest conversion.
    void showAssText(quint64 number, const QString& content);

private slots:
    void on_browseVideoButton_clicked();
    void on_copyButton_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void onDrop(QDropEvent* event);
    void toast(const QString& text);
    void startWorker(const QImage& image);

    QLineEdit* m_pathEdit = nullptr;
    QLineEdit* m_pictureWidth = nullptr;
    QLineEdit* m_pictureHeight = nullptr;
    QCheckBox* m_targetSize = nullptr;
    QSpinBox* m_targetWidth = nullptr;
    QSpinBox* m_targetHeight = nullptr;
    QLineEdit* m_textSize = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_copyButton = nullptr;

    QString m_imagePath;
    QString m_currentText;
    quint64 m_requested = 0; // number of the newest conversion
    AssTask* m_running = nullptr;
    // Changes while a worker runs start one more conversion when it ends.
    bool m_convertAgain = false;
};
