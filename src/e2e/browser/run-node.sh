#!/bin/sh
# Runs one Node test script for CTest: without node it is skipped (77), or
# failed where every tool must be there (KINLOOM_REQUIRE_TOOLS=1).
if ! command -v node >/dev/null 2>&1; then
    if [ "$KINLOOM_REQUIRE_TOOLS" = 1 ]; then
        echo "FAIL: node is not on PATH (KINLOOM_REQUIRE_TOOLS=1)" >&2
        exit 1
    fi
    echo "SKIP: node is not on PATH"
    exit 77
fi
exec node "$@"
