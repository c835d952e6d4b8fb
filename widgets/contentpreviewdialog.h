#pragma once
// Shows the start of a text file in a guessed character set and lets the user try others
// before the file is read. The file is read and decoded off the GUI thread, so a huge or
// binary file leaves the window responsive.

#include <QDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace Ui {
class ContentPreviewDialog;
}

class ContentPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContentPreviewDialog(const QString& filePath, QWidget* parent = nullptr);
    ~ContentPreviewDialog() override;

    // Empty unless the dialog was accepted with Ok.
    QString chosenEncoding() const;

private slots:
    void on_codecCombo_currentIndexChanged(const QString& text);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void startGuess();
    void selectGuess(const QString& name);
    void showPreview(int request, const std::optional<QString>& preview);

    Ui::ContentPreviewDialog* ui;
    QString m_filePath;
    QString m_chosenEncoding;
    // Number of the latest decoding asked for: older ones are skipped or their results dropped.
    std::shared_ptr<std::atomic_int> m_latestRequest;
};
