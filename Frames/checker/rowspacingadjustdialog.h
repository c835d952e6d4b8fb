#pragma once
// Widens the gaps between neighbouring lines to a minimum: the earlier line's end is pulled back
// so that exactly the minimum remains. It only previews; the opener applies modifiedDialogs.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableView;
class SpacingPreviewModel;
class SubtitleModelBase;

class RowSpacingAdjustDialog : public QDialog {
    Q_OBJECT
public:
    RowSpacingAdjustDialog(SubtitleModelBase* model, QWidget* parent = nullptr);

    // The changed lines of the last recomputation, in row order, each with its new end.
    QList<QPair<int, SubCtx::SubtitleDialog>> modifiedDialogs() const;

private slots:
    void on_spacingSpin_valueChanged(int value);
    void on_fpsCombo_currentTextChanged(const QString& text);
    void on_onlyModifiedCheck_toggled(bool checked);
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void widenEndColumnToChangedEnds();
    void recompute();
    void updateRowVisibility();
    void updateFrameRateText();

    SpacingPreviewModel* m_preview;
    QSpinBox* m_spacingSpin = nullptr;
    QComboBox* m_fpsCombo = nullptr;
    QLabel* m_fpsDescLabel = nullptr;
    QTableView* m_table = nullptr;
    QCheckBox* m_onlyModifiedCheck = nullptr;
    QLabel* m_msgLabel = nullptr;
};
