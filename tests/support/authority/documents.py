"""Reading and writing the layout's XML."""

import re
from html import escape
from xml.etree import ElementTree

from addresses import NFE


class Document:
    """An element with the exact text it came in, which is what a signature covers."""

    def __init__(self, text):
        self.text = text
        self.root = ElementTree.fromstring(text)

    def __getitem__(self, path):
        """The text of the first element at "name" or "parent/name", at any depth; empty when there is none."""
        return self.root.findtext(_query(path), "")

    def attribute(self, path, name):
        element = self.root.find(_query(path))
        return "" if element is None else element.get(name, "")

    def parts(self, name):
        return [Document(text) for text in cut_elements(self.text, name)]

    def signs(self, element):
        return self.attribute("Reference", "URI") == "#" + self.attribute(element, "Id")


def _query(path):
    return ".//" + "/".join("{*}" + step for step in path.split("/"))


def cut_elements(text, name):
    """Each element of that name as a document of its own, with the namespace that it inherited."""
    return [
        whole if "xmlns=" in attributes else whole.replace(f"<{name}", f'<{name} xmlns="{NFE}"', 1)
        for whole, attributes in re.findall(rf"(<{name}(\s[^>]*)?>.*?</{name}>)", text, re.DOTALL)
    ]


def fields(**values):
    """One element for each value that is not None, in order."""
    return "".join(
        f"<{name}>{escape(str(value), quote=False)}</{name}>" for name, value in values.items() if value is not None
    )


def group(name, content, **attributes):
    written = "".join(f' {key}="{value}"' for key, value in attributes.items())
    return f"<{name}{written}>{content}</{name}>"


def message(name, version, content):
    return group(name, content, xmlns=NFE, versao=version)
