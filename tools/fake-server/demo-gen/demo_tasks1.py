"""Quick-earn task list, task details and my tasks of the demo (called from make_demo.build)."""

# id, name, reward, hot, completed, logo; the first twelve are the ones the rest of the demo uses.
TASKS = [(1, "下载青禾APP并完成注册", 2.0, 1, 1523, "task_app"), (2, "关注公众号并截图", 1.0, 1, 3620, "task_wechat"),
         (3, "填写大学生消费问卷", 5.0, 0, 842, "task_survey"), (4, "转发活动海报到朋友圈", 3.0, 1, 2210, "task_share"),
         (5, "体验外卖APP首单", 8.0, 0, 612, "task_food"), (6, "注册在线学习平台", 4.0, 0, 977, "task_study"),
         (7, "参与新品口味投票", 1.5, 0, 4301, "task_vote"), (8, "绑定银行卡领取新人礼", 6.0, 1, 388, "task_bank"),
         (9, "观看品牌短视频并评论", 1.0, 0, 5620, "task_video"), (10, "拍摄校园海报张贴照片", 10.0, 0, 203, "task_poster"),
         (11, "下载阅读APP并签到3天", 3.5, 0, 1250, "task_read"), (12, "完成线上英语测评", 5.0, 0, 730, "task_english"),
         (13, "试玩益智小游戏到第5关", 2.5, 1, 2984, "task_app"), (14, "填写校园出行习惯问卷", 4.0, 0, 615, "task_survey"),
         (15, "为社区书店写一条好评", 1.0, 0, 3310, "task_read"), (16, "拍摄食堂新品菜品照片", 6.0, 1, 422, "task_food"),
         (17, "注册记账APP并记一笔", 2.0, 0, 1877, "task_bank"), (18, "转发招新推文到班级群", 1.5, 0, 2650, "task_share"),
         (19, "观看课程试听并打卡", 3.0, 0, 1043, "task_study"), (20, "参与奶茶新口味投票", 1.0, 1, 5122, "task_vote"),
         (21, "体验共享单车新用户骑行", 5.0, 0, 760, "task_video"), (22, "张贴社团活动海报并拍照", 8.0, 0, 318, "task_poster"),
         (23, "完成口语测评并截图", 4.5, 0, 699, "task_english")]

# application id, task id, status: every status of the student's own tasks, 5 included.
MINE = [(901, 1, 0), (902, 3, 1), (903, 4, 2), (904, 7, 3), (905, 2, 4), (906, 10, 9), (907, 6, 5)]


def build(put, variant, paged, at):
    rows = [{"id": i, "isHot": hot, "logo": "/upload/task/%s.png" % logo, "name": n,
             "offTime": 0 if i % 4 else at(20 + i % 10, 20, 30), "postMoney": m, "total": total}
            for i, n, m, hot, total, logo in TASKS]
    paged("microjob/list", rows, lambda chunk, total: {"count": total, "list": chunk}, {})
    put("microjob/list", {"count": len(rows), "list": rows[:10]})
    for t in rows:
        i = t["id"]
        put(variant("microjob/detail", id=i), {
            "id": i, "logo": t["logo"], "name": t["name"], "postMoney": t["postMoney"],
            # every fifth task has no sample photos, every third no link; 15 has neither
            "operationPhoto": "" if i % 5 == 0 else "/upload/task/step1.jpg|/upload/task/step2.jpg",
            "operationStep": "1. 按下方链接进入任务页面；\n2. 按提示完成“%s”；\n3. 截图保存完成页面并上传。" % t["name"],
            "verifyCondition": "截图需清晰显示完成状态和时间，重复提交无效。" if i % 2 else "截图清晰即可。",
            "verifyTime": "提交后1-2个工作日内审核" if i % 2 else "1个工作日",
            "iosTaskLink": "" if i % 3 == 0 else "https://m.kelo.cn/task/%d" % i,
            # task 12 is off the shelf
            "status": 1 if i == 12 else 0})

    def my(entries):
        return {"count": len(entries), "list": [
            {"id": rid, "logo": rows[t - 1]["logo"], "name": rows[t - 1]["name"], "offTime": rows[t - 1]["offTime"],
             "postMoney": rows[t - 1]["postMoney"], "total": rows[t - 1]["total"], "status": s, "jobId": t}
            for rid, t, s in entries]}
    put("microjob/regi/my", my(MINE))
    put(variant("microjob/regi/my", type=-1), my(MINE))
    put(variant("microjob/regi/my", type=0), my([m for m in MINE if m[2] in (0, 2)]))
    put(variant("microjob/regi/my", type=1), my([m for m in MINE if m[2] not in (0, 2)]))
