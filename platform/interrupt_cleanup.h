#pragma once

namespace quillet::platform {

// From now on, an interruption that ends the program from outside first removes the files of
// an unfinished run: the temporary file beside a script being replaced, and a new script not
// yet complete. Then the program ends as the interruption would have ended it. On POSIX these
// are SIGINT, SIGTERM, SIGHUP and SIGQUIT (a signal the program was started with ignored, as
// nohup does, stays ignored); on Windows Ctrl+C, Ctrl+Break and the console being closed, or
// the session ending. For quillet-cli: the window asks before it is closed.
void RemoveUnfinishedFilesOnInterrupt();

}  // namespace quillet::platform
