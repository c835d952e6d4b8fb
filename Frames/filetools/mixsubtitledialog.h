#pragma once
// Two subtitle files side by side, row beside row, with how alike the texts of each pair are and
// how far apart their times lie; the user aligns and repairs both sides with undoable line
// operations (one history for both), saves either side, or mixes them into one bilingual file.
// Closing only hides the window: its files and history stay for the next showing.

#include "core/translationproperty.h"
#include "document/subctx.h"

#include <QDialog>
#include <QString>

#include <functional>

class DelayTask;
class MixSubtitleModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QUndoCommand;
class QUndoStack;

class MixSubtitleDialog : public QDialog
{
    Q_OBJECT

public:
    // What the preview of a file that is not a project gives: whether the user went on, the
    // language pair the lines hold and the character set the text is to be read in.
    struct FilePreview {
        bool accepted = false;
        TranslationProperty languages{-1, -1, true, false};
        QString codecName;
    };
    // The windows this one opens, replaceable so that headless runs answer them. An empty member
    // keeps the default: the text file preview, the child's own exec(), the system file manager.
    struct Services {
        std::function<FilePreview(QWidget* parent, const QString& path)> previewFile;
        std::function<int(QDialog& dialog)> execDialog;
        std::function<void(const QString& path)> showInExplorer;
    };
    static void setServices(const Services& services);

    explicit MixSubtitleDialog(QWidget* parent = nullptr);
    ~MixSubtitleDialog() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lines of the mix that the default tag marks.
    static const QPair<QString, QString>& defaultTag();

private slots:
    void on_leftBrowseButton_clicked();
    void on_rightBrowseButton_clicked();
    void on_leftCompareCombo_currentIndexChanged(int index);
    void on_rightCompareCombo_currentIndexChanged(int index);
    void on_leftSaveFileButton_clicked();
    void on_rightSaveFileButton_clicked();
    void on_undoButton_clicked();
    void on_redoButton_clicked();
    void on_mixButton_clicked();
    void on_closeButton_clicked();
    void on_leftInsertBeforeButton_clicked();
    void on_leftInsertAfterButton_clicked();
    void on_leftRemoveButton_clicked();
    void on_rightInsertBeforeButton_clicked();
    void on_rightInsertAfterButton_clicked();
    void on_rightRemoveButton_clicked();
    void on_copyToRightButton_clicked();
    void on_copyToLeftButton_clicked();
    void on_copyAssToRightButton_clicked();
    void on_copyAssToLeftButton_clicked();
    void onTableViewDoubleClicked(const QModelIndex& index);
    void onTableViewContextMenuRequested(const QPoint& position);

private:
    struct Side {
        QLineEdit* fileEdit = nullptr;
        QTableView* table = nullptr;
        QLabel* statusLabel = nullptr;
        QComboBox* compareCombo = nullptr;
        MixSubtitleModel* model = nullptr;
    };

    // Window and loading.
    void buildForm();
    QWidget* buildHalf(Side& side, const QString& prefix, const QString& compareLabel,
                       bool left);
    void setUpTable(Side& side, bool left);
    void coupleTables();
    void addShortcuts();
    static FilePreview runPreview(QWidget* parent, const QString& path);
    static int execChild(QDialog& dialog);
    static void revealFile(const QString& path);
    void browse(Side& side);
    void loadSubtitleFile(const QString& path, Side& side);
    bool readDocument(const QString& path, const FilePreview& preview,
                      SubCtx::SubtitleData& document);
    void updateStatusLabel(QLabel* label, const TranslationProperty& property);
    void saveSide(const Side& side);
    Side* sideOf(QObject* tableOrViewport);
    Side* focusedSide();
    void showCellToolTip(const Side& side, int row, int column);
    bool dropFile(Side& side, QEvent* event);

    // Comparison.
    void updateCompareResult(int fromRow);
    QString comparedText(const Side& side, const SubCtx::SubtitleDialog& line) const;

    // Mixing.
    bool mixSubtitles(SubCtx::SubtitleData& out);
    void writeMix(const SubCtx::SubtitleData& document);

    // Line operations.
    void pushCommand(QUndoCommand* command, int fromRow);
    void copyLineAcross(const Side& from, const Side& to);
    void copyAssAcross(const Side& from, const Side& to);
    void insertEmptyLine(const Side& side, bool after);
    void removeDialogs(const Side& side);
    void copyDialog(const Side& side);
    void pasteDialog(const Side& side);
    void splitDialog(const Side& side);
    void mergeDialogs(const Side& side, int mode);
    void mergeToSingle(const Side& side);
    void mergeToMulti(const Side& side);
    void markLine(const Side& side, int row);
    void editTexts(const Side& side, int row);

    Side m_left;
    Side m_right;
    QUndoStack* m_undoStack = nullptr;
    DelayTask* m_toolTipTask = nullptr;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_redoButton = nullptr;
    SubCtx::SubtitleDialog m_clipboardLine;
    bool m_clipboardFilled = false;
};
