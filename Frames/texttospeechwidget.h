/*
 * Declares a placeholder page that adds only its own constructor.
 */
#pragma once
// The text-to-speech page.

#include "Frames/placeholderpage.h"

class TextToSpeechWidget : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TextToSpeechWidget(QWidget* parent = nullptr);
};
