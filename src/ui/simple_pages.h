// The pages without transfers: the start page, the help page, and the heading-only page of a
// task not built into this version.
#pragma once

#include "ui/page_view.h"

namespace zut::ui {

// TabNull: a picture filling the page.
class StartPage : public PageView {
  public:
    explicit StartPage(QWidget* parent);
    void showState() override {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// tabHelp: the tabs "Klicni parametri", "Priprava podatkov" and "Osveževanje".
class HelpPage : public PageView {
  public:
    explicit HelpPage(QWidget* parent);
    void showState() override {}
};

// The three help texts, in Slovenian.
QString helpCallParameters();
QString helpPreparation();
QString helpRefresh();

}  // namespace zut::ui
