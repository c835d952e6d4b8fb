#pragma once
// One row of the tag manager: colour button, superior tag, name and the current mark. The row's
// colour is whatever its button shows, so a colour picked in the list counts.

#include "document/subctx.h"

#include <QWidget>

class ColorButton;
class QLabel;

class TagItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit TagItemWidget(QWidget* parent = nullptr);

    void setSuperiorTag(const QString& superior);
    void setName(const QString& name);
    void setColor(const QColor& color);
    void setCurrent(bool current);
    void setBuiltin(bool builtin);

    QString superiorTag() const;
    QString name() const;
    QColor color() const;
    bool isCurrent() const;
    bool isBuiltin() const;
    SubCtx::SubtitleTag tag() const;

private:
    ColorButton* m_colorButton;
    QLabel* m_superiorLabel;
    QLabel* m_nameLabel;
    QLabel* m_currentLabel;
    QString m_superior;
    QString m_name;
    bool m_current = false;
    bool m_builtin = false;
};
