/*
 * Gives the placeholder page its translated title and adds no behaviour.
 */
#include "Frames/texttospeechwidget.h"

TextToSpeechWidget::TextToSpeechWidget(QWidget* parent) : PlaceholderPage(tr("Text to speech"), parent) {}
