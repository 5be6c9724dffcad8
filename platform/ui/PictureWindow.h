#pragma once

#include "platform/ui/VWindow.h"

class VCanvas;

// The hidden picture buffer of both programs: never shown; its canvas DUT_out
// holds the last window capture as its backdrop.
class PictureWindow : public VWindow
{
    Q_OBJECT

public:
    explicit PictureWindow(QWidget *parent = nullptr);

    bool designedVisible() const override { return false; }

    // Sizes the window and the canvas to the picture and makes it the backdrop.
    void setPicture(const QImage &picture);

    VCanvas *DUT_out = nullptr;
};
