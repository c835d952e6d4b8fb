#pragma once
// Widens the gaps between neighbouring lines to a minimum: the earlier line's end is pulled back
// so that exactly the minimum remains. It only previews; the opener applies modifiedDialogs.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QStandardItemModel;
class QTableView;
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
    void fillPreview();
    void recompute();
    // The changed lines and the preview cells of every neighbouring pair for the minimum gap.
    void updatePairs(int minimum);
    void updateRowVisibility();
    void updateFrameRateText();

    SubtitleModelBase* m_model;
    QStandardItemModel* m_preview;
    QSpinBox* m_spacingSpin = nullptr;
    QComboBox* m_fpsCombo = nullptr;
    QLabel* m_fpsDescLabel = nullptr;
    QTableView* m_table = nullptr;
    QCheckBox* m_onlyModifiedCheck = nullptr;
    QLabel* m_msgLabel = nullptr;
    QSet<int> m_modifiedRows;
    QList<QPair<int, SubCtx::SubtitleDialog>> m_modifiedDialogs;
};
