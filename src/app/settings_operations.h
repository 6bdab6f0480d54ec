// The settings in the run state and on the pages: reading MONITOR.INI into both, saving the
// run state into it, the settings page's "Shrani" and the check of the two directories.
#pragma once

#include "app/zut_app.h"

namespace zut::app {

// preberiNastavitve: the settings into the run state; the working directory into the path
// boxes of the code lists and print forms refreshes and of the settings page; the check-only
// default into the check-only boxes; with replication on, the replication directories take
// over (after the path boxes got the normal one); with CURR_SHRANI "YPD7" the stored
// password of the current user and alias is taken. Returns whether the file was there (a
// missing file gives the defaults); a file that cannot be read throws ZutError (InputOutput).
bool preberiNastavitve(ZutApp& app);

// ShraniNastavitev: the run state into the file; other keys and sections stay. Characters the
// file cannot hold are reported with a message.
void ShraniNastavitev(ZutApp& app);

// The settings page shows the directories in effect (the replication ones while replication
// is on), as the start-up sequence fills it.
void fillSettingsPage(ZutApp& app);

// preveriPoti: the settings page's "Pot za datoteke", and only when that exists or was made,
// its "Pot za Log datoteko".
bool preveriPoti(ZutApp& app);

// The settings page's "Shrani": checks the paths, takes the page into the run state, saves,
// reads the settings again and shows the start page. False (nothing saved) when a path check
// fails.
bool btNShraniClick(ZutApp& app);

}  // namespace zut::app
