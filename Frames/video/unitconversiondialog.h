#pragma once
// The unit converter window of the toolbar's "Unit conversion". Its converters come with the audio
// and video tools; until then it is an empty window.

#include <QWidget>

class UnitConversionDialog : public QWidget {
    Q_OBJECT
public:
    explicit UnitConversionDialog(QWidget* parent = nullptr);
};
