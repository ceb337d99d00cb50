#!/usr/bin/env python3
"""scripts/asyncify-list.py on program.wat, a program in little with each way the web
program reaches a wait, and on the names binaryen's list reader cannot take.

Usage: asyncify_list_test.py WASM_AS WASM_DIS
"""
import importlib.util
import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
SCRIPT = HERE.parents[2] / 'scripts' / 'asyncify-list.py'
spec = importlib.util.spec_from_file_location('asyncify_list', SCRIPT)
asyncify_list = importlib.util.module_from_spec(spec)
spec.loader.exec_module(asyncify_list)
WASM_AS, WASM_DIS = sys.argv[1:3]


def run_script(advice):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        subprocess.run([WASM_AS, '-g', HERE / 'program.wat', '-o', folder / 'program.wasm'],
                       check=True)
        (folder / 'advice').write_text(advice)
        done = subprocess.run([sys.executable, SCRIPT, WASM_DIS, folder / 'program.wasm',
                               folder / 'advice', folder / 'list'], capture_output=True, text=True)
        listed = (folder / 'list').read_text().split(',') if done.returncode == 0 else None
        return done, listed


class NotWaitingList(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.done, cls.listed = run_script((HERE / 'advice.txt').read_text())

    def test_each_way_to_a_wait_is_kept_instrumented(self):
        self.assertEqual(self.done.returncode, 0, self.done.stderr)
        cases = [
            # function, whether it can be on the stack while the program waits, why
            ('waits', True, 'calls the import that waits'),
            ('Waiter::run', True, 'calls a function that waits'),
            ('callsSlot4', True, 'a virtual call to the slot where a vtable holds Waiter::run'),
            ('callsSlot0', False, 'a virtual call to a slot where no vtable holds a wait'),
            ('invokesWaits', True, "an invoke import's constant target waits"),
            ('invokesIdle', False, "an invoke import's constant target does not wait"),
            ('dynCall_vi', True, 'the invoke import calls a target that waits through it'),
            ('shared', True, 'a merged function handed a callee that waits'),
            ('callerWaits', True, 'hands the merged function a callee that waits'),
            ('fsyncs', False, 'fsync returns at once on files in memory'),
            ('Idler::run', False, 'waits for nothing'),
            ('makeWaiter', False, 'only stores the vtable pointer'),
        ]
        for name, waits, why in cases:
            with self.subTest(name):
                self.assertEqual(name not in self.listed, waits, why)

    def test_a_link_that_names_no_wait_is_refused(self):
        done, _ = run_script('[asyncify] invoke_vi is an import that can change the state\n')
        self.assertNotEqual(done.returncode, 0)
        self.assertIn('named no import that yields', done.stderr)


class ListReader(unittest.TestCase):
    def test_names_binaryen_reads_whole(self):
        reader = asyncify_list.ListReader
        for name, whole in [('course::Module::waitKey()', True),
                            ('f(std::pair<int, int>, char)', True),
                            ('toml::operator<(toml::source_position const&)', False),
                            ('iter::operator->() const', False)]:
            with self.subTest(name):
                self.assertEqual(reader.reads_whole(name), whole)

    def test_wildcard_match_as_binaryen_does_it(self):
        reader = asyncify_list.ListReader
        self.assertTrue(reader.wildcard_match('f(char*)', 'f(char*)'))
        self.assertTrue(reader.wildcard_match('f(char*)', 'f(char const)'))
        self.assertFalse(reader.wildcard_match('f(char*)', 'g(char)'))
        # binaryen reads past the end of a name that ends where the pattern has a '*'.
        with self.assertRaises(reader.Overrun):
            reader.wildcard_match('ab*c', 'ab')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
