// The Node-run program sees the host's environment as the native one does (the locale chooses the
// texts); a locale variable the host has not set stays unset instead of taking the runtime's default.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  for (var name of ['LANG', 'LC_ALL', 'LC_MESSAGES']) ENV[name] = undefined;
  Object.assign(ENV, process.env);
}]);
