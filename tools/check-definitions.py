#!/usr/bin/env python3
"""Every function and member declared in a toolkit header has a definition.

Parses all headers under toolkit/ with clang (one translation unit that
includes them all), collects every non-inline function, constructor,
destructor and member function declared there (pure, deleted and defaulted
ones, templates and functions with a body in the header excluded), and looks
each up by its mangled name among the symbols that the toolkit library
defines (nm). Prints the declarations without a definition and exits 1 when
there is any, 0 otherwise.

    tools/check-definitions.py <source dir> <libquorvix.a> [<generated include dir>]
"""
import json
import os
import subprocess
import sys
import tempfile


def headers(toolkit):
    out = []
    for root, _, files in os.walk(toolkit):
        for f in sorted(files):
            if f.endswith(".h"):
                out.append(os.path.relpath(os.path.join(root, f), toolkit))
    return sorted(out)


def declared(src, generated):
    toolkit = os.path.join(src, "toolkit")
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as tu:
        for h in headers(toolkit):
            tu.write('#include "%s"\n' % h)
        name = tu.name
    cmd = ["clang++", "-std=c++17", "-fsyntax-only", "-Xclang", "-ast-dump=json",
           "-I", toolkit]
    if generated:
        cmd += ["-I", generated]
    try:
        ast = subprocess.run(cmd + [name], check=True, capture_output=True).stdout
    finally:
        os.unlink(name)
    tree = json.loads(ast)
    wanted = {}
    bodies = set()  # declarations that carry a body somewhere in the headers
    toolkit_abs = os.path.realpath(toolkit) + os.sep

    def walk(node, current_file, in_template):
        loc = node.get("loc", {})
        f = loc.get("file") or loc.get("expansionLoc", {}).get("file")
        if f:
            current_file = f
        kind = node.get("kind", "")
        templ = in_template or kind in ("ClassTemplateDecl", "FunctionTemplateDecl",
                                        "ClassTemplatePartialSpecializationDecl")
        is_function = kind in ("FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl",
                               "CXXDestructorDecl", "CXXConversionDecl")
        has_body = any(c.get("kind") == "CompoundStmt" for c in node.get("inner", []))
        if is_function and has_body and "mangledName" in node:
            bodies.add(node["mangledName"])
        if (is_function and not templ and current_file
                and os.path.realpath(current_file).startswith(toolkit_abs)
                and not node.get("isImplicit") and not node.get("pure")
                and not node.get("explicitlyDeleted") and not node.get("explicitlyDefaulted")
                and not node.get("inline") and not node.get("constexpr")
                and not (kind == "FunctionDecl" and node.get("storageClass") == "static")
                and "mangledName" in node and not has_body):
            wanted[node["mangledName"]] = (os.path.relpath(current_file, src),
                                           node.get("name", "?"))
        for child in node.get("inner", []):
            current_file = walk(child, current_file, templ)
        return current_file

    walk(tree, None, False)
    return {m: v for m, v in wanted.items() if m not in bodies}


def defined(library):
    out = subprocess.run(["nm", "--defined-only", "--format=just-symbols", library],
                         check=True, capture_output=True, text=True).stdout
    return set(out.split())


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    src, library = sys.argv[1], sys.argv[2]
    generated = sys.argv[3] if len(sys.argv) > 3 else None
    wanted = declared(src, generated)
    have = defined(library)
    # A complete-object constructor or destructor (C1/D1) may be emitted as an
    # alias of the base-object one (C2/D2) or the other way round.
    def present(m):
        if m in have:
            return True
        for a, b in (("C1E", "C2E"), ("D1E", "D2E"), ("C2E", "C1E"), ("D2E", "D1E")):
            if a in m and m.replace(a, b) in have:
                return True
        return False
    missing = sorted((f, n, m) for m, (f, n) in wanted.items() if not present(m))
    for f, n, m in missing:
        print("no definition: %s  %s  (%s)" % (f, n, m))
    print("%d declarations checked, %d without a definition" % (len(wanted), len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
