// The quick-start window: a one-page introduction shown at start-up when the user wants it.
#pragma once

#include <QWidget>

class QuickStart : public QWidget {
public:
    QuickStart();
};
