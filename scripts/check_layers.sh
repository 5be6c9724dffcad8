#!/usr/bin/env bash
# Fails when a widget-free (core) source includes a widget header, or when a
# Corvinth source includes a Sandrill header (or the reverse).
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
widgets='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](QtWidgets/|QtPrintSupport/|Q(Widget|Application|MainWindow|Dialog|LineEdit|TextEdit|PlainTextEdit|PushButton|AbstractButton|CheckBox|RadioButton|ComboBox|Slider|Label|GroupBox|Frame|ListWidget|TableView|TableWidget|AbstractItemView|HeaderView|ScrollArea|MessageBox|FileDialog|ColorDialog|Menu|MenuBar|ToolBar|StatusBar|Layout|BoxLayout|GridLayout|Printer|PrintDialog|PageSetupDialog|StyleOption|Style|Action|Shortcut)[>"])'
for dir in platform/core plotlib/core sandrill/core corvinth/core; do
  [ -d "$dir" ] || continue
  if hits=$(grep -rnE "$widgets" "$dir" --include='*.h' --include='*.cpp'); then
    echo "widget header included in a core folder:"; echo "$hits"; status=1
  fi
  if hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*"(platform|plotlib|sandrill|corvinth)/ui/' "$dir" --include='*.h' --include='*.cpp'); then
    echo "UI header included in a core folder:"; echo "$hits"; status=1
  fi
done
if [ -d corvinth ] && hits=$(grep -rn '#[[:space:]]*include[[:space:]]*"sandrill/' corvinth --include='*.h' --include='*.cpp'); then
  echo "Corvinth includes a Sandrill header:"; echo "$hits"; status=1
fi
if hits=$(grep -rn '#[[:space:]]*include[[:space:]]*"corvinth/' sandrill --include='*.h' --include='*.cpp'); then
  echo "Sandrill includes a Corvinth header:"; echo "$hits"; status=1
fi
if hits=$(grep -rnE '#[[:space:]]*include[[:space:]]*"(sandrill|corvinth)/' platform plotlib --include='*.h' --include='*.cpp'); then
  echo "The platform or the plotting library includes a program header:"; echo "$hits"; status=1
fi
[ $status -eq 0 ] && echo "layers: core folders include no widget header"
exit $status
