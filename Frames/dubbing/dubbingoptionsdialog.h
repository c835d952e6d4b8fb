#pragma once
// The voice options of the selected lines, chosen in one embedded voice options widget: a
// synthetic-voice page (mode 0) and a cloned-voice page (mode 1).

#include <QDialog>
#include <QString>

class DubbingItemWidget;
class SubtitleModelBase;

namespace Ui {
class DubbingOptionsDialog;
}

class DubbingOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The widget's values in the workspace's terms.
    struct Values {
        int languageId = -1;
        QString languageCode;
        QString voice; // synthetic: the voice code; cloned: the character's voice id
        QString styleCode; // cloned: the update MD5
        double speed = 1.0;
        double volume = 1.0;
        double pitch = 1.0;
        double similarity = 0.5;
        double stability = 0.5;
        QString character; // cloned page only
    };

    explicit DubbingOptionsDialog(QWidget* parent = nullptr);
    ~DubbingOptionsDialog() override;

    // Forwards to the widget's setDubMode.
    void setModel(SubtitleModelBase* model, int dubMode);
    // 0 the synthetic-voice page, 1 the cloned-voice page.
    int currentIndex() const;
    // Prefills the widget as from a dub record.
    void setValues(const Values& values);
    Values values() const;
    DubbingItemWidget* itemWidget() const;

public slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    Ui::DubbingOptionsDialog* ui;
};
