// The page starts the game as `farm play` unless the page gives other arguments.
Module['arguments'] = Module['arguments'] || ['play'];
