;; A program in little, for scripts/asyncify-list.py: one import that waits (jsSleep), the
;; ways the web program reaches a function, and a twin of each that does not wait.
(module
 (type $vi (func (param i32)))
 (type $vii (func (param i32 i32)))
 (type $v (func))
 (import "env" "jsSleep" (func $jsSleep (param f64)))
 (import "env" "invoke_vi" (func $invoke_vi (param i32 i32)))
 (import "env" "__wasi_fd_sync" (func $__wasi_fd_sync (param i32) (result i32)))
 (memory 1)
 (table 7 7 funcref)
 (elem (i32.const 1) $waits $idle $Waiter::run $Idler::run $Base::noop $waitsToo)
 ;; Two vtables, their address points at 1032 and 1048: Waiter's holds run in slot 4,
 ;; Idler's in slot 0; Base::noop fills the other slot of each.
 (data (i32.const 1024)
  "\00\00\00\00\00\00\00\00\05\00\00\00\03\00\00\00"
  "\00\00\00\00\00\00\00\00\04\00\00\00\05\00\00\00")
 (export "dynCall_vi" (func $dynCall_vi))
 (func $waits (param $0 i32) (call $jsSleep (f64.const 1)))
 (func $idle (param $0 i32))
 (func $waitsToo (call $jsSleep (f64.const 1)))
 (func $Waiter::run (param $0 i32) (param $1 i32) (call $waits (local.get $1)))
 (func $Idler::run (param $0 i32) (param $1 i32))
 (func $Base::noop (param $0 i32) (param $1 i32))
 (func $makeWaiter (param $0 i32) (i32.store (local.get $0) (i32.const 1032)))
 (func $makeIdler (param $0 i32) (i32.store (local.get $0) (i32.const 1048)))
 (func $callsSlot4 (param $0 i32)
  (call_indirect (type $vii) (local.get $0) (i32.const 0)
   (i32.load offset=4 (i32.load (local.get $0)))))
 (func $callsSlot0 (param $0 i32)
  (call_indirect (type $vii) (local.get $0) (i32.const 0)
   (i32.load (i32.load (local.get $0)))))
 (func $invokesWaits (call $invoke_vi (i32.const 1) (i32.const 0)))
 (func $invokesIdle (call $invoke_vi (i32.const 2) (i32.const 0)))
 ;; What the invoke import may call its target through.
 (func $dynCall_vi (param $0 i32) (param $1 i32)
  (call_indirect (type $vi) (local.get $1) (local.get $0)))
 ;; A merged function, handed the callee that differs.
 (func $shared (param $0 i32)
  (call_indirect (type $v) (local.get $0)))
 (func $callerWaits (call $shared (i32.const 6)))
 (func $fsyncs (drop (call $__wasi_fd_sync (i32.const 3))))
)
