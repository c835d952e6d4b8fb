#pragma once
// One row of a track table: a small name column with the row's buttons and an audio strip.
// The track kind sets the colours, the name and which buttons the row offers.

#include "timeline/axishscale.h"

#include <QWidget>

class AudioWaveformWidget;
class QCheckBox;
class QPushButton;

namespace Ui {
class AudioWaveformItemWidget;
}

class AudioWaveformItemWidget : public QWidget, public AxisHScale {
    Q_OBJECT
    Q_PROPERTY(bool showFocus READ showFocus WRITE setShowFocus NOTIFY focusChanged)

public:
    enum TrackKind : int { SoundTrack = 0, Music = 1, Voice = 2, Standby = 3 };

    explicit AudioWaveformItemWidget(QWidget* parent = nullptr);
    ~AudioWaveformItemWidget() override;

    bool showFocus() const { return m_showFocus; }
    void setShowFocus(bool on);

    // `number` names a standby track.
    void setTrackType(int mode, int kind, int number);
    int trackType() const { return m_trackKind; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(const QString& name);
    QString name() const;
    QCheckBox* checkBox() const;
    bool isChecked() const;
    void setChecked(bool checked);
    QPushButton* toppingButton() const;
    AudioWaveformWidget* waveformWidget() const;
    int opsPage() const;
    int filePage() const;

    void loadFile(const QString& path);
    void updateFileLabel();
    void setFrameColor(const QColor& color);
    void setFileControlsVisible(bool visible);
    // Names, colours, waveforms and selections move; kind, tag, pages and scales stay.
    void swapWith(AudioWaveformItemWidget* other);
    // The dubbing timeline's range selection, forwarded to the strip.
    void onRangeChanged(int flag, int pos);

    void setAxisDuration(int ms) override;
    void setHScale(float scale) override;
    QSize sizeHint() const override;

signals:
    void queryTopping();
    void queryOpenFile();
    void queryDownloadFile(QString file);
    void focusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setPages(int mode, int kind);

    Ui::AudioWaveformItemWidget* ui;
    // The form shows the file controls, so a row starts tall enough for their buttons.
    bool m_tallRow = true;
    bool m_showFocus = false;
    int m_trackKind = 0;
    int m_tag = 0;
};
