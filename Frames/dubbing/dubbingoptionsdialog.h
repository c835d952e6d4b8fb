#pragma once
// The voice options of the selected lines: a synthetic-voice page (mode 0) and a cloned-voice
// page (mode 1). Until its pages are built it answers the values it was last given.

#include <QDialog>
#include <QString>

class DubbingItemWidget;
class SubtitleModelBase;

class DubbingOptionsDialog : public QDialog {
    Q_OBJECT
public:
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

    void setModel(SubtitleModelBase* model, int dubMode);
    // 0 the synthetic-voice page, 1 the cloned-voice page.
    int currentIndex() const { return m_page; }
    void setValues(const Values& values);
    Values values() const { return m_values; }
    DubbingItemWidget* itemWidget() const { return m_itemWidget; }

private:
    int m_page = 0;
    Values m_values;
    DubbingItemWidget* m_itemWidget;
};
