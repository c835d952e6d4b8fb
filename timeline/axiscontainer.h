#pragma once
// The scroll area every timeline panel lives in: keeps the ruler pinned, follows the play
// cursor, scrolls on the panel's request and turns the wheel into sideways scrolling or zoom.

#include "timeline/dialogblock.h"

#include <QScrollArea>

class AxisPanelBase;

class AxisContainer : public QScrollArea {
    Q_OBJECT

public:
    explicit AxisContainer(QWidget* parent = nullptr);

    void setAxisPanel(AxisPanelBase* panel);
    AxisPanelBase* axisPanel() const { return m_panel; }

    void scrollToTime(int ms);
    int scrollTime() const;
    bool isTimeVisible(int ms) const;
    void ensureTimeVisible(int ms);
    void ensureBlockVisible(BlockKeyType key);

    void setHScale(float scale);
    void setVScale(float scale);
    float hScale() const;
    float vScale() const;

    float minHScale() const { return m_minHScale; }
    float maxHScale() const { return m_maxHScale; }
    float minVScale() const { return m_minVScale; }
    float maxVScale() const { return m_maxVScale; }
    void setMinHScale(float v) { m_minHScale = v; }
    void setMaxHScale(float v) { m_maxHScale = v; }
    void setMinVScale(float v) { m_minVScale = v; }
    void setMaxVScale(float v) { m_maxVScale = v; }

signals:
    void horiEnlarge();
    void horiNarrow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followPlayTime();

    AxisPanelBase* m_panel = nullptr;
    float m_minHScale = 20;
    float m_maxHScale = 80;
    float m_minVScale = 1;
    float m_maxVScale = 4;
};
