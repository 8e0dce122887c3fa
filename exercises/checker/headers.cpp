// The translation unit that precompiles the Qt headers the window modules share.
