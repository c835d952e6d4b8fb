/*
 * Lets a user edit one concat task held as FFmpegContext::Params. After construction the form is
 * filled with loadParams for a stored task or addFileRow for a new part, and params reads it back
 * once the dialog was accepted. The private slots are bound by their on_name_signal names, so
 * those must keep matching the widgets' object names.
 */
#pragma once
// One task of the concat queue: its ordered parts (a video and an optional subtitle each), the
// output, the rate control, bit rates, size, a picture watermark, advanced arguments and audio
// normalisation, as one encode record.

#include "media/ffmpegcontext.h"

#include <QDialog>
#include <QPair>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

class VideoConcatTaskDialog : public QDialog {
    Q_OBJECT
public:
    // Item data roles on the video cell of a row, holding what storeMediaInfo read. They lie above
    // Qt::UserRole, so they cannot clash with the roles Qt uses itself.
    enum MediaRole { VideoBitRateRole = 5000, AudioBitRateRole = 5001, WidthRole = 5002, HeightRole = 5003 };

    explicit VideoConcatTaskDialog(QWidget* parent = nullptr);

    FFmpegContext::Params params() const;
    void loadParams(const FFmpegContext::Params& params);
    void addFileRow(const QPair<QString, QString>& files);

    // Shared by every task dialog of the process.
    static QStringList& sharedAdvancedArgs();
    static FFmpegContext::WatermarkParams& sharedWatermark();

private slots:
    void on_addFilesButton_clicked();
    void on_modifyFilesButton_clicked();
    void on_filesTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_removeFilesButton_clicked();
    void on_clearFilesButton_clicked();
    void on_outputFileBrowseButton_clicked();
    void on_crfRadio_toggled(bool checked);
    void on_bitRateSchemeCombo_currentIndexChanged(int index);
    void on_resolutionSchemeCombo_currentIndexChanged(int index);
    void on_watermarkCheck_toggled(bool checked);
    void on_watermarkButton_clicked();
    void on_advancedButton_clicked();
    void on_audioNormalizeCheck_toggled(bool checked);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void buildForm();
    QWidget* buildModeGroup();
    QWidget* buildSchemeGroup(const QString& title, QComboBox* combo, const QString& firstLabel, QLineEdit* first,
                              const QString& secondLabel, QLineEdit* second, const QString& unit);
    QWidget* buildMiscGroup();
    void storeMediaInfo(int row);
    void updateSchemes();
    // An empty result means the form can be accepted.
    QString okProblem() const;

    // Column 0 holds the video, column 1 the subtitle; params passes the rows on in table order.
    QTableWidget* m_filesTable;
    QComboBox* m_outputFileCombo;
    // Radio and rate mode pairs in button order, filled by buildModeGroup and searched by params
    // and loadParams.
    QList<QPair<QRadioButton*, int>> m_modeRadios;
    QSpinBox* m_crfValueSpin;
    QComboBox* m_bitRateSchemeCombo;
    QLineEdit* m_videoBitRateEdit;
    QLineEdit* m_audioBitRateEdit;
    QComboBox* m_resolutionSchemeCombo;
    QLineEdit* m_videoWidthEdit;
    QLineEdit* m_videoHeightEdit;
    QCheckBox* m_watermarkCheck;
    QPushButton* m_watermarkButton;
    QCheckBox* m_audioNormalizeCheck;
    QSpinBox* m_audioNormalizeSpin;
};
