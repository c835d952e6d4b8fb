#pragma once
// A row of the tag filter: a check box, the tag's colour, superior and name.

#include "document/subctx.h"

#include <QWidget>

class ColorButton;
class QCheckBox;
class QLabel;

class TagFilterItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit TagFilterItemWidget(QWidget* parent = nullptr);

    void setTag(const SubCtx::SubtitleTag& tag);
    SubCtx::SubtitleTag tag() const;
    bool isChecked() const;
    void setChecked(bool checked);

private:
    SubCtx::SubtitleTag m_tag;
    QCheckBox* m_check;
    ColorButton* m_colorButton;
    QLabel* m_superiorLabel;
    QLabel* m_nameLabel;
};
