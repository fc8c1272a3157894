// Stand-ins of the test VORMEX_U for exports whose parts are not built yet,
// under the names the printer interface binds. None yet: the printer
// interface skips an export that is missing.
