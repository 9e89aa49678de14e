"""Reads back, over UNO, what the LibreOffice tests check: for every document window of the
LibreOffice listening on the pipe given as the only argument, one line of tab-separated fields

    title  zoom  first-row  first-column  visible-rows  visible-columns  page  line-top  slide

with -1 for what the document does not have (a text has no rows, a sheet no slides). Exits 2 when
LibreOffice cannot be reached."""

import sys

import uno
from com.sun.star.connection import NoConnectException


def zoom_of(controller):
    holder = controller.getViewSettings() if hasattr(controller, "getViewSettings") else controller
    return holder.getPropertyValue("ZoomValue")


def state_of(frame):
    controller = frame.getController()
    fields = {"zoom": zoom_of(controller), "row": -1, "column": -1, "rows": -1, "columns": -1,
              "page": -1, "line": -1, "slide": -1}
    if hasattr(controller, "getFirstVisibleRow"):
        visible = controller.getVisibleRange()
        fields.update(row=controller.getFirstVisibleRow(), column=controller.getFirstVisibleColumn(),
                      rows=visible.EndRow - visible.StartRow, columns=visible.EndColumn - visible.StartColumn)
    if hasattr(controller, "getViewCursor"):
        cursor = controller.getViewCursor()
        fields.update(page=cursor.getPage(), line=cursor.getPosition().Y)
    if hasattr(controller, "getCurrentPage"):
        fields.update(slide=controller.getCurrentPage().Number)
    return fields


def main():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    try:
        remote = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
    except NoConnectException:
        return 2
    desktop = remote.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", remote)
    frames = desktop.getFrames()
    for index in range(frames.getCount()):
        frame = frames.getByIndex(index)
        if frame.getController() is None:
            continue
        fields = state_of(frame)
        print("\t".join([frame.Title] + [str(fields[name]) for name in
                                         ("zoom", "row", "column", "rows", "columns", "page", "line", "slide")]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
