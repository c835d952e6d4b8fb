#pragma once
// Language, dialect and voice of the selected lines of the forced alignment. The voice list of
// a language is asked for through requestAlignVoiceInfo and arrives in onSetAlignVoiceInfo.

#include "Frames/timing/alignvoiceinfo.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;

class TimeProofreadOptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit TimeProofreadOptionDialog(QWidget* parent = nullptr);

    void setLanguage(int id);
    void setDialect(const QString& code);
    void setVoice(const QString& code);
    int language() const;
    QString dialect() const;
    QString voice() const;

signals:
    void requestAlignVoiceInfo(int language);

public slots:
    void on_languageCombo_currentIndexChanged(int index);
    void on_dialectCombo_currentIndexChanged(int index);
    void on_okButton_clicked();
    void on_closeButton_clicked();
    void onSetAlignVoiceInfo(int language, const QList<AlignVoiceInfo>& infos);
    // After a login an empty dialect list is asked for again.
    void onLoginSucceeded();

private:
    void buildForm();

    QComboBox* m_languageCombo;
    QComboBox* m_dialectCombo;
    QComboBox* m_voiceActorCombo;
    QList<AlignVoiceInfo> m_voiceInfos;
    bool m_loading = false;
    QString m_pendingDialect;
    QString m_pendingVoice;
};
