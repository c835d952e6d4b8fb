#pragma once
// The unit converter: seven unit tabs whose fields convert as the user types, and a time tab that
// shows one time as total seconds, total milliseconds, a clock time and the SRT and ASS notations.

#include <QDialog>

class AssTimeEdit;
class ConversionManager;
class QLineEdit;
class QTabWidget;
class QTime;
class QTimeEdit;
class SubtitleTimeEdit;

class UnitConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit UnitConversionDialog(QWidget* parent = nullptr);

private slots:
    void on_totalSecsEdit_textEdited(const QString& text);
    void on_totalMsecsEdit_textEdited(const QString& text);
    void on_hmsEdit_userTimeChanged(const QTime& time);
    void on_srtTimeEdit_valueChanged();
    void on_assTimeEdit_valueChanged();

private:
    struct Unit {
        const char* label;
        const char* field;
        double multiplier;
        double addend;
    };
    void addUnitTab(const QString& title, const QList<Unit>& units, const QList<const char*>& order);
    void addTimeTab();
    void syncTimeFields(int ms, QObject* source);

    QTabWidget* m_tabs;
    QLineEdit* m_totalSecsEdit = nullptr;
    QLineEdit* m_totalMsecsEdit = nullptr;
    QTimeEdit* m_hmsEdit = nullptr;
    SubtitleTimeEdit* m_srtTimeEdit = nullptr;
    AssTimeEdit* m_assTimeEdit = nullptr;
};
