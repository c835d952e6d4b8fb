#pragma once
// The voice of the lines of the dub target: for synthetic voices a language, dialect, voice and
// style from the service's voice list of the language; for cloned voices a clone language and a
// verified character with its similarity and stability; and the rates of both. The host answers
// the widget's requests for voice lists.

#include "Frames/dubbing/dubspeakerinfo.h"

#include <QJsonValue>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QRegularExpressionValidator;
class SubtitleModelBase;

namespace Ui {
class DubbingItemWidget;
}

class DubbingItemWidget : public QWidget {
    Q_OBJECT
public:
    // Lowest speaking rate and pitch the engine speaks with.
    static constexpr double kLeastRate = 0.1;

    explicit DubbingItemWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DubbingItemWidget() override;

    // The "data" member of a voice-list reply; anything but an array gives no dialects.
    static QList<DubSpeakerInfo> parseDubSpeakerInfos(const QJsonValue& data);

    void setDubMode(SubtitleModelBase* model, int mode);
    int dubMode() const;
    // The voice list last accepted: the dialects of the chosen language.
    QList<DubSpeakerInfo> voices() const { return m_dialects; }

    // While a voice list is on its way, a code to be selected is kept and read back as it is.
    int language() const;
    QString languageCode() const;
    QString voice() const;
    QString style() const;
    QString voiceTrack() const;
    double speed() const;
    double volume() const;
    double pitch() const;
    double similarity() const;
    double stability() const;
    void setLanguage(int languageId);
    void setLanguageCode(const QString& code);
    void setVoice(const QString& code);
    void setStyle(const QString& code);
    void setVoiceTrack(const QString& name);
    void setSpeed(double value);
    void setVolume(double value);
    void setPitch(double value);
    void setSimilarity(double value);
    void setStability(double value);

    // Shows a toast and returns false when a rate cannot be spoken with: below the least rate
    // (volume 0 is allowed) or not a complete number.
    bool validateRates();

public slots:
    void onSetDubInfo(int languageId, QList<DubSpeakerInfo> infos);
    void on_languageCombo_currentIndexChanged(int index);
    void on_dialectCombo_currentIndexChanged(int index);
    void on_voiceActorCombo_currentIndexChanged(int index);

signals:
    void requestDubInfo(int languageId);

private:
    void fillCloneLanguages();
    void selectDialect(const QString& code);
    static void selectByData(QComboBox* combo, const QVariant& data);
    static double numberOf(const QLineEdit* edit);

    Ui::DubbingItemWidget* ui;
    QRegularExpressionValidator* m_rateValidator;
    QRegularExpressionValidator* m_cloneValidator;
    QList<DubSpeakerInfo> m_dialects;
    bool m_loading = false;
    QString m_pendingLanguageCode;
    QString m_pendingVoice;
    QString m_pendingStyle;
    int m_pendingCloneLanguage = -1;
    bool m_cloneLanguageWaiting = false;
    SubtitleModelBase* m_model = nullptr;
    int m_mode = 1;
};
