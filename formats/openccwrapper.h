#pragma once
// Simplified and Traditional Chinese conversion through OpenCC, one conversion open at a time.

#include <QObject>
#include <QString>

class OpenCCWrapper : public QObject {
    Q_OBJECT

public:
    // Kinds 0 to 9: S2T, T2S, S2TW, TW2S, S2HK, HK2S, S2TWP, TW2SP, T2TW, T2HK.
    explicit OpenCCWrapper(QObject* parent = nullptr);
    ~OpenCCWrapper() override;

    bool open(int kind);
    // A null text when no conversion is open or the conversion fails.
    QString convert(const QString& text);
    void close();

private:
    void* m_converter = nullptr;
    QString m_configFolder;
};
