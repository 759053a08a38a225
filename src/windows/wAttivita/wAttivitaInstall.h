#pragma once
// Puts the activity editor behind the main window's hooks (a new activity,
// an activity by id), opened over the main window on its connection, panel
// and side bar, with the activity lookup.
void InstallActivityEditor();
