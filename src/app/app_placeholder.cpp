// Replaced by the app shell.
